#pragma once
// The popup that offers the coins earned while away: a video button that collects more at
// once, and a plain collect button that only works after a short wait while its area fades
// in, so the player sees the better offer first.
#include "core/Event.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/PopupBase.h"

class IdlePopUp : public PopupBase {
  ENGINE_TYPE(IdlePopUp)

 public:
  void Reflect(engine::Visitor& v) override;

  // Shows "+ <income>" and starts the reveal of the plain collection.
  void SetPopUp(int income);
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;

  void OnCollectDefaultClicked();
  void OnCollectSpecialClicked();

  engine::Transform* CurrencySpawnPoint() const { return currencySpawnPoint.Get(); }
  engine::Button* CollectButton() const { return collectButton.Get(); }
  engine::Button* CollectIncreaseButton() const { return collectIncreaseButton.Get(); }
  engine::Text* IncomeText() const { return incomeText.Get(); }

  Event<> CollectEvent;
  Event<> CollectIncreaseEvent;

 private:
  engine::Routine Reveal();

  engine::Ref<engine::Button> collectButton;
  engine::Ref<engine::CanvasGroup> noThanksButtonCanvasGroup;
  engine::Ref<engine::Button> collectIncreaseButton;
  engine::Ref<engine::Text> incomeText;
  float beforeShowTime = 2.f;
  float showTime = 1.f;
  engine::Ref<engine::Transform> currencySpawnPoint;

  ButtonClickSubscription _collectClick;
  ButtonClickSubscription _collectIncreaseClick;
  engine::RoutineHandle _reveal;
};
