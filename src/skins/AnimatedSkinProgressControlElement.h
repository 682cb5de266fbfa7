#pragma once
// The percent-progress bar as one step of a screen's staged appearance (the win screen): it
// adds this showing's step as it comes up. A step that leaves the bar short lets the screen's
// next elements come at once; the step that fills it holds them back, offers the skin in its
// popup once the bar has filled, and lets them come when the player has answered.
#include "core/Subscription.h"
#include "ui/AnimatedScreenControlElement.h"

class ProgressSkinUiController;

class AnimatedSkinProgressControlElement : public AnimatedScreenControlElement {
  ENGINE_TYPE(AnimatedSkinProgressControlElement)

 public:
  void Reflect(engine::Visitor& v) override;

  bool CanShown() const override;
  void Show() override;
  void FinishShow() override;
  void Hide() override;

  bool IsWaitSkin() const { return _isWaitSkin; }

 private:
  void SkinUiControllerOnCompleteFilling();

  engine::Ref<ProgressSkinUiController> _skinUiController;
  float _delayToShowScreen = 0.3f;

  bool _isWaitSkin = false;
  Subscription _fillSubscription;
  engine::RoutineHandle _showScreenHandle;
};
