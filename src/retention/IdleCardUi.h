#pragma once
// One idle card on the menu: its title, level, price and picture, and a button that tries to
// buy the next level. The price switcher's enabled side shows a coin price, its disabled
// side the offer of a free level for a video.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "retention/IdleCard.h"
#include "ui/ButtonClickSubscription.h"
#include "utils/SceneObjectsSwitcher.h"

class IdleCardUi : public engine::Behaviour {
  ENGINE_TYPE(IdleCardUi)

 public:
  void Reflect(engine::Visitor& v) override;

  // Pairs the card UI with a card of the controller, which outlives it.
  void InitCard(IdleCard* card);
  void ClickButton();
  void UpdateCard();

  IdleCard* CardData() const { return cardData; }
  engine::Button* CardButton() const { return button.Get(); }

 private:
  IdleCard* cardData = nullptr;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> headerText;
  engine::Ref<engine::Text> levelInfoText;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> iconImage;
  SceneObjectsSwitcher coinPriceSwitcher;
  ButtonClickSubscription _click;
};
