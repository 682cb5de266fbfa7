#pragma once
// A float range authored on settings, mostly used for random durations and offsets.
#include "platform/scene/Reflection.h"

struct MinMaxFloat {
  float Min = 0.f;
  float Max = 0.f;

  void Reflect(engine::Visitor& v) {
    v("Min", Min);
    v("Max", Max);
  }

  // Uniform in [Min, Max], both ends included.
  float RandomValue() const;
  float Clamp(float value) const;
  // Min + (Max - Min) * ratio, not clamped.
  float ValueByRatio(float ratio) const;
  // (value - Min) / (Max - Min); 0 for an empty range.
  float RatioByValue(float value) const;

  bool operator==(const MinMaxFloat&) const = default;
};
