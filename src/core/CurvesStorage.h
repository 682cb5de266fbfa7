#pragma once
// Shared animation curves, reached from anywhere as CurvesStorage::Instance().
#include "core/ScriptableSingleton.h"
#include "platform/tween/AnimationCurve.h"

class CurvesStorage : public ScriptableSingleton<CurvesStorage> {
  ENGINE_TYPE(CurvesStorage)

 public:
  void Reflect(engine::Visitor& v) override;

  // Goes up and comes back down over the curve's length (pulses, bounces).
  engine::AnimationCurve PingPong;
};
