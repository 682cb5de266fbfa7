#pragma once
// An image whose tint and/or sprite show on and off. The type is a set of bits: Color (1)
// tints, Sprite (2) swaps the picture, 3 does both.
#include <string>

#include "platform/ui/Image.h"
#include "ui/SwitchableUiElementBase.h"

class SwitchableUiImageElement : public SwitchableUiElementBase {
  ENGINE_TYPE(SwitchableUiImageElement)

 public:
  enum class SwitchType { None = 0, Color = 1, Sprite = 2 };

  void Reflect(engine::Visitor& v) override;
  void SwitchActivity(bool isActive) override;
  void SetupCustomSprites(const std::string& enableSprite, const std::string& disableSprite);

  SwitchType Type() const { return _type; }
  engine::Image* Image() const { return _image.Get(); }

 private:
  engine::Ref<engine::Image> _image;
  SwitchType _type = SwitchType::Color;
  engine::Color _enableColor = engine::Color::White();
  engine::Color _disableColor{0.5f, 0.5f, 0.5f, 1.f};
  std::string _enableSprite;
  std::string _disableSprite;
};

ENGINE_ENUM_NAMES(SwitchableUiImageElement::SwitchType, {"None", SwitchableUiImageElement::SwitchType::None},
                  {"Color", SwitchableUiImageElement::SwitchType::Color},
                  {"Sprite", SwitchableUiImageElement::SwitchType::Sprite})
