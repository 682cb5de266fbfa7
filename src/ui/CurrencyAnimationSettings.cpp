/*
 * Holds the tuning of a currency flight: the constructor gives the five curves their default
 * shapes, Reflect exposes the values by name, and OnLoaded replaces empty curves and a count below
 * 1 so that a flight has something to run on.
 */
#include "ui/CurrencyAnimationSettings.h"

#include "platform/scene/ComponentLog.h"
#include "ui/CurrencyUiObject.h"

namespace {

engine::AnimationCurve Straight() { return engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f); }

// Up to the target and back to the start: the counter swells and settles.
engine::AnimationCurve Pulse() {
  // The value is 0 at both ends and 1 halfway, so a tween eased with it finishes where it began: a
  // scale going from 1 to 1.2 peaks at 1.2 and ends at 1.
  return engine::AnimationCurve({{0.f, 0.f, 0.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, -4.f, 0.f}});
}

}  // namespace

CurrencyAnimationSettings::CurrencyAnimationSettings()
    : SpreadOutCurve(engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f)),
      XTransformCurve(Straight()),
      YTransformCurve(engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f)),
      ScaleCurve(Straight()),
      TargetInteractCurve(Pulse()) {}

void CurrencyAnimationSettings::Reflect(engine::Visitor& v) {
  v("CurrencyTemplate", CurrencyTemplate);
  v("DelayBetweenPushObjects", DelayBetweenPushObjects);
  v("CurrencyObjectsCount", CurrencyObjectsCount);
  v("StartScale", StartScale);
  v("SpreadOutRotation", SpreadOutRotation);
  v("SpreadOutRadius", SpreadOutRadius);
  v("SpreadOutDuration", SpreadOutDuration);
  v("SpreadOutCurve", SpreadOutCurve);
  v("DelayBeforePush", DelayBeforePush);
  v("PushDuration", PushDuration);
  v("PushObjectRotation", PushObjectRotation);
  v("XTransformCurve", XTransformCurve);
  v("YTransformCurve", YTransformCurve);
  v("ScaleCurve", ScaleCurve);
  v("TargetInteractScale", TargetInteractScale);
  v("TargetInteractDuration", TargetInteractDuration);
  v("TargetInteractCurve", TargetInteractCurve);
}

void CurrencyAnimationSettings::OnLoaded() {
  // A fresh object supplies the fallbacks, so they cannot drift from the constructor's curves.
  const CurrencyAnimationSettings defaults;
  auto keep = [this](engine::AnimationCurve& curve, const engine::AnimationCurve& fallback, const char* name) {
    // A curve with at least one key is kept as it is, whatever its shape.
    if (!curve.Keys().empty()) return;
    engine::ComponentLog::Warning(*this, std::string(name) + " has no keys; the default is used");
    curve = fallback;
  };
  keep(SpreadOutCurve, defaults.SpreadOutCurve, "SpreadOutCurve");
  keep(XTransformCurve, defaults.XTransformCurve, "XTransformCurve");
  keep(YTransformCurve, defaults.YTransformCurve, "YTransformCurve");
  keep(ScaleCurve, defaults.ScaleCurve, "ScaleCurve");
  keep(TargetInteractCurve, defaults.TargetInteractCurve, "TargetInteractCurve");
  // Both 0 and -3 become 1, as Spawn skips a flight without icons. A count overridden in the spawn
  // info does not pass through here.
  if (CurrencyObjectsCount < 1) {
    engine::ComponentLog::Warning(*this, "CurrencyObjectsCount " +
                                  std::to_string(CurrencyObjectsCount) + " is below 1; one icon flies");
    CurrencyObjectsCount = 1;
  }
}
