/*
 * Turns the screen size and the serialized settings into one canvas scale factor. Setters log bad
 * input and keep the old value, but Reflect writes the fields directly, so ScaleFactor checks them
 * again each time it computes. Nothing is cached, so a new screen size shows in the next call.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"

namespace engine {
namespace {
// NaN, infinity, zero and negative values all fail, which keeps the divisions and logarithms in
// ScaleFactor away from them.
bool Positive(float v) { return std::isfinite(v) && v > 0.f; }
}  // namespace

void CanvasScaler::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("scaleMode", _scaleMode);
  v("referenceResolution", _referenceResolution);
  v("screenMatchMode", _screenMatchMode);
  v("matchWidthOrHeight", _match);
  v("scaleFactor", _constantScaleFactor);
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
  if (!Positive(resolution.x) || !Positive(resolution.y)) {
    Log::Error("CanvasScaler '" + Name() + "': reference resolution must be positive; keeping the previous one");
    return;
  }
  _referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  if (!std::isfinite(match)) {
    Log::Error("CanvasScaler '" + Name() + "': match must be a number from 0 to 1; keeping the previous one");
    return;
  }
  _match = math::Clamp01(match);
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
  if (!Positive(factor)) {
    Log::Error("CanvasScaler '" + Name() + "': scale factor must be positive; keeping the previous one");
    return;
  }
  _constantScaleFactor = factor;
}

float CanvasScaler::ScaleFactor() const {
  if (_scaleMode == ScaleMode::ConstantPixelSize) return Positive(_constantScaleFactor) ? _constantScaleFactor : 1.f;
  Vector2 reference = _referenceResolution;
  // Loaded content skips the setter; a broken value falls back to the default portrait size.
  if (!Positive(reference.x) || !Positive(reference.y)) reference = Vector2(1080.f, 1920.f);
  float widthRatio = static_cast<float>(Screen::Width()) / reference.x;
  float heightRatio = static_cast<float>(Screen::Height()) / reference.y;
  switch (_screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
      return std::max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // A match that is not finite follows the width alone.
  float match = std::isfinite(_match) ? math::Clamp01(_match) : 0.f;
  // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5 give
  // exp2((1 - 1) / 2) = 1, where a plain average would give 1.25.
  return std::exp2(math::LerpUnclamped(std::log2(widthRatio), std::log2(heightRatio), match));
}

}  // namespace engine
