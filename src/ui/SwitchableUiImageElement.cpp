/*
 * Tints an image, swaps its sprite, or both, depending on the bits of its type; without an image
 * it does nothing.
 */
#include "ui/SwitchableUiImageElement.h"

void SwitchableUiImageElement::Reflect(engine::Visitor& v) {
  SwitchableUiElementBase::Reflect(v);
  v("_image", _image);
  v("_type", _type);
  v("_enableColor", _enableColor);
  v("_disableColor", _disableColor);
  v("_enableSprite", _enableSprite);
  v("_disableSprite", _disableSprite);
}

void SwitchableUiImageElement::SwitchActivity(bool isActive) {
  engine::Image* image = _image.Get();
  if (!image) return;
  const int bits = static_cast<int>(_type);
  // The bits are tested separately, so 3 passes both checks and 0 passes neither.
  if (bits & static_cast<int>(SwitchType::Color)) image->SetColor(isActive ? _enableColor : _disableColor);
  if (bits & static_cast<int>(SwitchType::Sprite)) image->SetSprite(isActive ? _enableSprite : _disableSprite);
}

// Only stores the names; the picture changes at the next SwitchActivity, and only if the Sprite
// bit is set.
void SwitchableUiImageElement::SetupCustomSprites(const std::string& enableSprite, const std::string& disableSprite) {
  _enableSprite = enableSprite;
  _disableSprite = disableSprite;
}
