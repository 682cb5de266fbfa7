#pragma once
// Picks a canvas's scale factor from the screen size, so a layout authored for one
// resolution fits phones of other sizes. With ScaleWithScreenSize the factor blends the
// width ratio and the height ratio to the reference resolution in log space: match 0 follows
// the width, 1 the height, 0.5 keeps the area in proportion.
#include "platform/scene/Behaviour.h"

namespace engine {

class CanvasScaler final : public Behaviour {
  ENGINE_TYPE(CanvasScaler)

 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  void Reflect(Visitor& v) override;

  ScaleMode GetScaleMode() const { return _scaleMode; }
  void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
  const Vector2& ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(const Vector2& resolution);
  ScreenMatchMode GetScreenMatchMode() const { return _screenMatchMode; }
  void SetScreenMatchMode(ScreenMatchMode mode) { _screenMatchMode = mode; }
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  // The factor used in ConstantPixelSize mode.
  void SetConstantScaleFactor(float factor);

  // Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;

 private:
  ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 _referenceResolution{1080.f, 1920.f};
  ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float _match = 0.f;
  float _constantScaleFactor = 1.f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasScaler::ScaleMode,
                  {"ConstantPixelSize", engine::CanvasScaler::ScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenSize", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize})

ENGINE_ENUM_NAMES(engine::CanvasScaler::ScreenMatchMode,
                  {"MatchWidthOrHeight", engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                  {"Expand", engine::CanvasScaler::ScreenMatchMode::Expand},
                  {"Shrink", engine::CanvasScaler::ScreenMatchMode::Shrink})
