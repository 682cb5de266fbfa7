#pragma once
// A full-screen view or a popup: a component on the root object of an interface template,
// with its own canvas. The canvas's enabled flag is the screen's visibility. Showing enables
// it, shows the screen components (every IScreenComponent below that was active when the
// instance was created) and brings up the chained control elements; hiding turns input off
// at once and finishes - canvas off, OnHide - when the hide animation has ended, at once
// without one, or when the screen's own code says so (ManualControlHideCallback).
//
// OnShown, OnStartHide and OnHide are one-shot: each drops its subscribers after it fires.
#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Subscription.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/IScreen.h"
#include "ui/IScreenComponent.h"
#include "ui/ScreenControlElementBase.h"
#include "utils/SceneObjectsSwitcher.h"
#include "effects/StateMachineCustomBehaviour.h"

class ScreenBase : public engine::Behaviour, public IScreen {
  ENGINE_TYPE(ScreenBase)

 public:
  void Reflect(engine::Visitor& v) override;

  // Once, right after the instance is made: finds the screen components and creates them.
  virtual void Create();
  void Initialize(const ScreenShowInfoPtr& data) override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  // Finishes a pending hide: canvas off, then OnHide. Nothing when no hide is pending.
  virtual void InvokeHideCallback();

  void SwitchScreenActivity(bool isActive, bool withAnimation);
  void SwitchVisibility(bool isActive);
  void ShowControlElements();
  void HideControlElements();
  // A hide animation reached its end.
  void ScreenHideOnStateExitEvent();

  // The run-time class name ("ResultWinScreen"): instances and templates are found by it.
  std::string ScreenName() const { return TypeName(); }
  // "result_win_screen", worked out once.
  const std::string& SnakeCaseScreenName();
  bool IsActive() const;
  int ActiveAnimatorsCount() const;

  bool ManualControlHideCallback() const { return _manualControlHideCallback; }
  void SetManualControlHideCallback(bool value) { _manualControlHideCallback = value; }
  bool WasShowed() const { return wasShowed; }
  bool IsHidePending() const { return static_cast<bool>(hideScreenCallback); }
  const ScreenShowInfoPtr& ShowData() const { return showData; }
  const ScreenHideInfoPtr& HideData() const { return hideData; }
  engine::Canvas* ScreenCanvas() const { return screenCanvas.Get(); }
  int ScreenComponentsCount() const { return static_cast<int>(screenComponents.size()); }
  int HidedAnimatorsCount() const { return hidedAnimatorsCount; }

  Event<> OnShown;
  Event<> OnStartHide;
  Event<> OnHide;

 protected:
  void Awake() override;
  // Raises a one-shot event: its subscribers hear it once and are dropped.
  static void RaiseOnce(Event<>& event);
  template <class F>
  void ForEachScreenComponent(F&& f) {
    // A copy: a component may destroy others while it reacts.
    std::vector<ComponentEntry> entries = screenComponents;
    for (const ComponentEntry& entry : entries)
      if (entry.owner) f(*entry.component);
  }

  engine::Ref<engine::Canvas> screenCanvas;
  engine::Ref<engine::GraphicRaycaster> raycaster;
  std::vector<engine::Ref<engine::Animator>> animators;
  SceneObjectsSwitcher showObjectsSwitcher;
  bool _shouldAlwaysHideWithoutAnimation = false;
  std::vector<engine::Ref<ScreenControlElementBase>> controlElements;
  // The state reporters on the animators' objects, gathered again at every show; the first
  // state exit any of them reports during a hide ends it (ScreenHideOnStateExitEvent).
  std::vector<engine::Ref<StateMachineCustomBehaviour>> screenAnimatorBehaviours;

  ScreenShowInfoPtr showData;
  ScreenHideInfoPtr hideData;
  bool wasShowed = false;
  int hidedAnimatorsCount = 0;
  std::string snakeCaseScreenName;
  std::function<void()> hideScreenCallback;

  struct ComponentEntry {
    engine::Ref<engine::Component> owner;
    IScreenComponent* component = nullptr;
  };
  std::vector<ComponentEntry> screenComponents;

 private:
  void EnsureCanvas();

  bool _manualControlHideCallback = false;
  // The end of the hide animation of each animated part.
  std::vector<Subscription> _hideEndSubscriptions;
};
