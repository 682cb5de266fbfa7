/*
 * Switches a shop tile's panel between a plain text and a price with an icon. SetTextPanel
 * remembers the type, turns the button on or off and picks the icon, then hands over to
 * SetTextInfo or SetTextPrice, which each hide what the other shows. Calling those two directly
 * leaves the button and the remembered type as they were.
 */
#include "skins/ShopButtonInfoPanelBase.h"

#include "platform/scene/GameObject.h"
#include "resources/CurrencyDataSO.h"
#include "resources/MainMoneyHandler.h"
#include "resources/PremiumMoneyHandler.h"

void ShopButtonInfoPanelBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_textInfo", _textInfo);
  v("_textPrice", _textPrice);
  v("_imagePrice", _imagePrice);
  v("_button", _button);
  v("_buttonImage", _buttonImage);
  v("_adsSprite", _adsSprite);
}

// Disables the two components but leaves their game objects active, so texts placed under the
// button stay visible.
void ShopButtonInfoPanelBase::SwitchButton(bool isActive) {
  if (engine::Button* button = _button.Get()) button->SetEnabled(isActive);
  if (engine::Image* image = _buttonImage.Get()) image->SetEnabled(isActive);
}

void ShopButtonInfoPanelBase::SetTextPanel(TextPanelTypes type, const std::string& text) {
  using namespace Ardmoss::ResourcesFramework;
  _panelType = type;
  switch (type) {
    // Differs from Action only in the button: the same text, but it cannot be tapped.
    case TextPanelTypes::Info:
      SetTextInfo(text);
      SwitchButton(false);
      break;
    case TextPanelTypes::Action:
      SwitchButton(true);
      SetTextInfo(text);
      break;
    case TextPanelTypes::PriceMainCurrency: {
      SwitchButton(true);
      // Without a handler or its data the sprite name is empty, and the price text is still shown.
      CurrencyDataSO* data = Demo::MainMoneyHandler::Instance() ? Demo::MainMoneyHandler::Instance()->CurrencyData() : nullptr;
      SetTextPrice(text, data ? data->Sprite() : std::string());
      break;
    }
    case TextPanelTypes::PricePremiumCurrency: {
      SwitchButton(true);
      CurrencyDataSO* data =
          PremiumMoneyHandler::Instance() ? PremiumMoneyHandler::Instance()->CurrencyData() : nullptr;
      SetTextPrice(text, data ? data->Sprite() : std::string());
      break;
    }
    case TextPanelTypes::PriceAds:
      SwitchButton(true);
      // Ads have no currency data to ask, so the icon comes from the panel's own field.
      SetTextPrice(text, _adsSprite);
      break;
  }
}

void ShopButtonInfoPanelBase::SetTextInfo(const std::string& text) {
  if (engine::Text* info = _textInfo.Get()) {
    info->gameObject()->SetActive(true);
    info->SetText(text);
  }
  if (engine::Text* price = _textPrice.Get()) price->gameObject()->SetActive(false);
  if (engine::Image* icon = _imagePrice.Get()) icon->gameObject()->SetActive(false);
}

void ShopButtonInfoPanelBase::SetTextPrice(const std::string& text, const std::string& sprite) {
  if (engine::Text* info = _textInfo.Get()) info->gameObject()->SetActive(false);
  if (engine::Text* price = _textPrice.Get()) {
    price->gameObject()->SetActive(true);
    price->SetText(text);
  }
  if (engine::Image* icon = _imagePrice.Get()) {
    icon->gameObject()->SetActive(true);
    // A currency without an icon of its own keeps the panel's authored one.
    if (!sprite.empty()) icon->SetSprite(sprite);
  }
}
