#pragma once
// A claim button that comes up after a delay: transparent at first, it fades in once the
// delay (game time) has passed. Its click callbacks are its caller's while it is shown.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

class ClaimRewardButton : public engine::Behaviour {
  ENGINE_TYPE(ClaimRewardButton)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show(std::function<void()> clickCallback, const std::string& buttonText = "");
  void Hide();
  void SimulateClick();

  engine::Transform* CurrencyPoint() const { return currencySpawnPoint.Get(); }
  engine::Button* ClaimButton() const { return claimButton.Get(); }
  engine::CanvasGroup* Group() const { return canvasGroup.Get(); }
  bool IsShown() const { return !_listeners.empty(); }

 protected:
  void Awake() override;

 private:
  void StopReveal();

  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Transform> currencySpawnPoint;
  float delayToShowButton = 0.f;
  float buttonShowDuration = 0.3f;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Text> text;

  std::vector<int> _listeners;
  engine::Tween _fade;
  engine::RoutineHandle _delayed;
};
