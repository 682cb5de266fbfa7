#pragma once
// The power gauge and its shoot button: the marker follows the gauge's fill up and down the
// bar, and a shot hands the fill at that moment to whoever showed the screen.
#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"

class CannonTargetingPowerUiController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(CannonTargetingPowerUiController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize(const ScreenShowInfoPtr& info) override;
  void Show() override;
  void Hide() override;

  float Progress() const;
  void Shoot();

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::Image> _progressImage;
  engine::Ref<engine::RectTransform> _barRect;
  engine::Ref<engine::RectTransform> _targetRect;
  engine::Ref<engine::Button> _shootButton;
  std::function<void(float)> _completeCallback;
  ButtonClickSubscription _shoot;
};
