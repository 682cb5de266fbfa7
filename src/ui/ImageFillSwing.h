#pragma once
// Swings an image's fill up and down along a curve over a period of real time (the cannon's
// power meter), from the moment it is shown.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Image.h"

class ImageFillSwing : public engine::Behaviour {
  ENGINE_TYPE(ImageFillSwing)

 public:
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::Image> _image;
  // Seconds for one pass of the curve (its time axis 0..1).
  float _period = 1.2f;
  engine::AnimationCurve _curve;
  float _elapsed = 0.f;
};
