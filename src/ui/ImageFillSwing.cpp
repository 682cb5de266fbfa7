/*
 * Drives an image's fill from a clock that restarts on every enable and wraps at the period.
 */
#include "ui/ImageFillSwing.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Time.h"

void ImageFillSwing::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_image", _image);
  v("_period", _period);
  v("_curve", _curve);
}

void ImageFillSwing::OnEnable() {
  _elapsed = 0.f;
  Update();
}

void ImageFillSwing::Update() {
  engine::Image* image = _image.Get();
  if (!image || !(_period > 0.f)) return;
  // Without a curve and with a period of 1.2, 0.3 s gives phase 0.25 and fill 0.5, and 0.6 s gives
  // the peak of 1.
  const float phase = std::fmod(_elapsed, _period) / _period;
  // Without a curve the fill runs up and back down once a period.
  const float value = _curve.Keys().empty() ? 1.f - std::abs(2.f * phase - 1.f) : _curve.Evaluate(phase);
  image->SetFillAmount(std::clamp(value, 0.f, 1.f));
  _elapsed += engine::Time::UnscaledDeltaTime();
}
