/*
 * Finds the first key at or after the given time and blends from the one before it, which relies
 * on Keys being sorted.
 */
#include "utils/ColorGradient.h"

engine::Color ColorGradient::Evaluate(float time) const {
  if (Keys.empty()) return engine::Color::White();
  if (time <= Keys.front().Time) return Keys.front().Color;
  for (size_t i = 1; i < Keys.size(); ++i) {
    const Key& from = Keys[i - 1];
    const Key& to = Keys[i];
    if (time > to.Time) continue;
    const float span = to.Time - from.Time;
    // Keys at 0 and 0.5 read at 0.25 mix evenly.
    return span > 0.f ? engine::math::Lerp(from.Color, to.Color, (time - from.Time) / span) : to.Color;
  }
  return Keys.back().Color;
}
