#pragma once
// A control of a screen (a button, a panel) that appears after the screen is shown, and
// only once the elements it waits for have appeared, so a screen's controls come up in an
// authored chain. Until then it is invisible and cannot be pressed.
#include <vector>

#include "core/Event.h"
#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"

class ScreenControlElementBase : public engine::Behaviour {
  ENGINE_TYPE(ScreenControlElementBase)

 public:
  void Reflect(engine::Visitor& v) override;

  bool IsShowed() const { return _isShowed; }
  // The element takes part only while its own object is active.
  bool CanShow() const;
  virtual bool CanShown() const { return true; }

  // Goes invisible, then shows at once or once every active wait element not yet shown has.
  virtual void TryShow();
  virtual void Show();
  virtual void Hide();
  virtual void TryFinishStartShow();

  const std::vector<engine::Ref<ScreenControlElementBase>>& WaitElements() const { return _waitElements; }
  int WaitTargetCount() const { return _waitTargetCount; }
  engine::CanvasGroup* Group() const;

  // Raised once per showing; subscribers are dropped after it.
  Event<ScreenControlElementBase*> OnShown;

 protected:
  void Awake() override;
  void SetVisible(bool visible);

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  std::vector<engine::Ref<ScreenControlElementBase>> _waitElements;
  int _waitTargetCount = 0;

 private:
  void WaitElementOnShown(ScreenControlElementBase* element);
  void DropWaitSubscriptions();

  bool _isShowed = false;
  struct WaitSubscription {
    engine::Ref<ScreenControlElementBase> element;
    Subscription subscription;
  };
  std::vector<WaitSubscription> _waitSubscriptions;
};
