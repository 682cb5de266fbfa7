#pragma once
// The on-screen joystick: a disc and a stick that leans toward the finger, never past the
// disc's rim.
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class CommonInputUiElement : public engine::Behaviour {
  ENGINE_TYPE(CommonInputUiElement)

 public:
  void Reflect(engine::Visitor& v) override;

  // The stick at direction x the magnitude, held to half the disc's width.
  void SetDirection(engine::Vector2 direction, float magnitude);
  void SetActive(bool isActive);
  engine::RectTransform* RectTransform() const;
  engine::RectTransform* Stick() const { return _stick.Get(); }

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::RectTransform> _stick;
  engine::Ref<engine::Image> _backgroundImage;
};
