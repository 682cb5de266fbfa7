#pragma once
// Quadratic curves that carry runners over jumps, slides and finish walks.
#include <vector>

#include "platform/math/Math.h"
#include "utils/BezierDataInfo.h"

class BezierUtils {
 public:
  // lerp(lerp(p1, p2, t), lerp(p2, p3, t), t), each lerp clamping t to [0, 1].
  static engine::Vector3 GetPoint(const engine::Vector3& point1, const engine::Vector3& point2,
                                  const engine::Vector3& point3, float t);
  static engine::Vector3 GetPoint(const BezierDataInfo& info, float t);

  // floor(clamp01(percentage) * amount) samples, the first at t = 0.01, each next one 1/amount
  // further. Sampling stops as soon as t passes percentage; only when the array fills up
  // first (percentage of at least 1.01 for a whole curve) is the last sample snapped onto
  // point3. So percentage 1 never lands exactly on the end point, and the movement code
  // asks for 1.1 when it must.
  static std::vector<engine::Vector3> GetBezierPoints(const engine::Vector3& point1, const engine::Vector3& point2,
                                                      const engine::Vector3& point3, int amount,
                                                      float percentage = 1.f);
  static std::vector<engine::Vector3> GetBezierPoints(const BezierDataInfo& info, float percentage = 1.f);
};
