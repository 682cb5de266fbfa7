/*
 * Places the stick inside the disc from a direction and a length, and gives controllers the
 * rectangle to move or measure.
 */
#include "ui/CommonInputUiElement.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

void CommonInputUiElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_rectTransform", _rectTransform);
  v("_stick", _stick);
  v("_backgroundImage", _backgroundImage);
}

engine::RectTransform* CommonInputUiElement::RectTransform() const {
  // Without an assigned rectangle, the one on this object is used.
  return _rectTransform ? _rectTransform.Get() : engine::RectTransform::Ensure(gameObject());
}

void CommonInputUiElement::SetDirection(engine::Vector2 direction, float magnitude) {
  engine::RectTransform* stick = _stick.Get();
  if (!stick) return;
  const engine::Image* disc = _backgroundImage.Get();
  // A disc 200 wide gives a rim of 100, so a magnitude of 150 is held to 100. Without a disc the
  // rim is 0 and the stick stays centred.
  const float rim = disc ? engine::RectTransform::Ensure(disc->gameObject())->SizeDelta().x * 0.5f : 0.f;
  stick->SetAnchoredPosition(direction * std::clamp(magnitude, 0.f, rim));
}

void CommonInputUiElement::SetActive(bool isActive) { gameObject()->SetActive(isActive); }
