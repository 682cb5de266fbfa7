#pragma once
// The settings gear: a tap unfolds a panel (its background fills, the music, sound and
// haptics toggles grow in one after another) and another tap folds it away. The panel is
// folded whenever its screen hides.
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Image.h"
#include "ui/IScreenComponent.h"
#include "ui/SwitchableUiImage.h"

class AnimatedSettingsComponent : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(AnimatedSettingsComponent)

 public:
  AnimatedSettingsComponent();
  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Initialize(const ScreenShowInfoPtr& info) override;
  void Show() override;
  void Hide() override;

  bool IsOpen() const { return _isOpen; }
  // Stores the state and, when the component is active, unfolds or folds the panel.
  void SetIsOpen(bool value);
  void SwitchSettingsAvailability();

 private:
  engine::Routine OpenRoutine(bool open);

  engine::Ref<engine::GameObject> _buttonsRoot;
  std::vector<engine::Ref<SwitchableUiImage>> _settingsButtons;
  engine::Ref<SwitchableUiImage> _trackButton;
  engine::Ref<SwitchableUiImage> _sfxButton;
  engine::Ref<SwitchableUiImage> _hapticButton;
  std::vector<engine::Ref<SwitchableUiImage>> _animatedShowButtons;
  engine::Ref<engine::Image> _background;
  float _scalingDuration = 0.2f;
  float _delayBetweenShowButtons = 0.05f;
  engine::AnimationCurve _openCurve;

  bool _isOpen = false;
  engine::RoutineHandle _openRoutine;
  engine::RoutineHandle _closeHandle;
  bool _isCreated = false;
};
