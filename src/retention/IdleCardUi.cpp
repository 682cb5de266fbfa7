/*
 * Draws one card and sends its button's taps to it. InitCard sets the pairing and the parts that
 * stay fixed, UpdateCard the labels, pictures and price side that follow the card's state.
 * InitCard does not call UpdateCard, so the caller has to do that before the level and price are
 * right.
 */
#include "retention/IdleCardUi.h"

#include "retention/IdleController.h"

void IdleCardUi::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("button", button);
  v("headerText", headerText);
  v("levelInfoText", levelInfoText);
  v("priceText", priceText);
  v("backgroundImage", backgroundImage);
  v("iconImage", iconImage);
  v("coinPriceSwitcher", coinPriceSwitcher);
}

void IdleCardUi::InitCard(IdleCard* card) {
  // A null card also ends the pairing: a click or an update then does nothing.
  cardData = card;
  if (!card) return;
  const IdleCardStaticData& data = card->staticData;
  if (engine::Image* background = backgroundImage.Get()) background->SetSprite(data.background);
  if (engine::Image* icon = iconImage.Get()) icon->SetSprite(data.icon);
  if (engine::Text* header = headerText.Get()) header->SetText(data.headerText);
  _click.Add(this, button.Get(), [this] {
    ClickButton();
  });
}

void IdleCardUi::ClickButton() {
  if (cardData) cardData->TryBuyCard();
}

void IdleCardUi::UpdateCard() {
  if (!cardData) return;
  IdleSettings* settings = IdleController::HasInstance() ? IdleController::Instance()->GameData() : nullptr;
  // Without a controller or its settings the label is the bare level number.
  const IdleCardUpdateData update = cardData->dynamicData.GetUpdateData(settings ? settings->LevelFormatText : "{0}");
  if (engine::Text* level = levelInfoText.Get()) level->SetText(update.levelText);
  if (engine::Text* price = priceText.Get()) price->SetText(update.priceText);
  switch (update.state) {
    case IdleCardStates::Unlocked:
    case IdleCardStates::Locked: coinPriceSwitcher.SwitchActivity(true, true); break;
    case IdleCardStates::LockedMax: coinPriceSwitcher.SwitchFullActivity(false); break;
    case IdleCardStates::ADS: coinPriceSwitcher.SwitchActivity(false, true); break;
  }
  const IdleCardStaticData& data = cardData->staticData;
  // A card in the ADS state looks enabled although its price is out of reach, because it can be
  // tapped.
  const bool disabled = update.state == IdleCardStates::Locked || update.state == IdleCardStates::LockedMax;
  // The icon keeps its normal picture when no disabled one is named.
  if (engine::Image* icon = iconImage.Get())
    icon->SetSprite(disabled && !data.disabledIcon.empty() ? data.disabledIcon : data.icon);
  if (engine::Image* background = backgroundImage.Get())
    background->SetSprite(disabled ? data.disabledBackground : data.background);
}
