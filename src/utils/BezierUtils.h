#pragma once
// Quadratic curves that carry runners over jumps, slides and finish walks.
#include <vector>

#include "platform/math/Math.h"
#include "utils/BezierDataInfo.h"

struct BezierData;

class BezierUtils {
 public:
  // lerp(lerp(p1, p2, t), lerp(p2, p3, t), t), each lerp clamping t to [0, 1].
  static engine::Vector3 GetPoint(const engine::Vector3& point1, const engine::Vector3& point2,
                                  const engine::Vector3& point3, float t);
  static engine::Vector3 GetPoint(const BezierDataInfo& info, float t);
  // From the curve's transforms as they are now.
  static engine::Vector3 GetPoint(const BezierData& data, float t);

  // floor(clamp01(percentage) * amount) samples, the first at t = 0.01, each next one 1/amount
  // further. Sampling stops as soon as t passes percentage; only when the array fills up
  // first (percentage of at least 1.01 for a whole curve) is the last sample snapped onto
  // point3. So percentage 1 never lands exactly on the end point, and the movement code
  // asks for 1.1 when it must.
  static std::vector<engine::Vector3> GetBezierPoints(const engine::Vector3& point1, const engine::Vector3& point2,
                                                      const engine::Vector3& point3, int amount,
                                                      float percentage = 1.f);
  static std::vector<engine::Vector3> GetBezierPoints(const BezierDataInfo& info, float percentage = 1.f);
  static std::vector<engine::Vector3> GetBezierPoints(const BezierData& data, float percentage = 1.f);
  static std::vector<engine::Vector3> GetPoints(const BezierData& data, float percentage = 1.f);

  // Drawing aids for placing curves: the control polygon (start to control green, control
  // to end cyan) and, at t = 0.5/amount, 1.5/amount ... below 1, a red line between the two
  // polygon points at t, which outline the curve. The gizmo variants last one frame, the
  // debug lines `duration` seconds of game time.
  static void DrawGizmos(const BezierData& data);
  static void DrawGizmosForInfo(const BezierDataInfo& info);
  static void DrawDebugLines(const BezierData& data, float duration = 10.f);
  static void DrawDebugLines(const BezierDataInfo& info, float duration = 10.f);
  static void DrawDebugLines(const engine::Vector3& point1, const engine::Vector3& point2,
                             const engine::Vector3& point3, int amount, float duration = 10.f);
};
