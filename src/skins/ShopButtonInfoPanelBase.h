#pragma once
// The panel under a shop tile: a text (name, how to earn the skin) or a price with the
// currency's icon, and the action button the panel is drawn on.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skins/TextPanelTypes.h"

class ShopButtonInfoPanelBase : public engine::Behaviour {
  ENGINE_TYPE(ShopButtonInfoPanelBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void SetTextPanel(TextPanelTypes type, const std::string& text);
  void SetTextInfo(const std::string& text);
  void SetTextPrice(const std::string& text, const std::string& sprite);

  TextPanelTypes PanelType() const { return _panelType; }

 private:
  void SwitchButton(bool isActive);

  engine::Ref<engine::Text> _textInfo;
  engine::Ref<engine::Text> _textPrice;
  engine::Ref<engine::Image> _imagePrice;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _buttonImage;
  std::string _adsSprite;
  TextPanelTypes _panelType = TextPanelTypes::Info;
};
