#include "utils/BezierUtils.h"

#include <cmath>

#include "platform/runtime/Log.h"

using engine::Vector3;

Vector3 BezierUtils::GetPoint(const Vector3& point1, const Vector3& point2, const Vector3& point3, float t) {
  return engine::math::Lerp(engine::math::Lerp(point1, point2, t), engine::math::Lerp(point2, point3, t), t);
}

Vector3 BezierUtils::GetPoint(const BezierDataInfo& info, float t) {
  return GetPoint(info.Point1, info.Point2, info.Point3, t);
}

std::vector<Vector3> BezierUtils::GetBezierPoints(const Vector3& point1, const Vector3& point2, const Vector3& point3,
                                                  int amount, float percentage) {
  if (amount <= 0) {
    engine::Log::Warning("BezierUtils.GetBezierPoints: the sample amount must be positive; no points");
    return {};
  }
  if (std::isnan(percentage)) {
    engine::Log::Warning("BezierUtils.GetBezierPoints: the percentage is not a number; no points");
    return {};
  }
  int count = static_cast<int>(std::floor(engine::math::Clamp01(percentage) * static_cast<float>(amount)));
  std::vector<Vector3> points(static_cast<size_t>(count), Vector3(0.f));
  if (percentage < 0.01f) return points;

  const float step = 1.f / static_cast<float>(amount);
  float t = 0.01f;
  for (int i = 0; i < count; ++i) {
    points[i] = GetPoint(point1, point2, point3, t);
    t += step;
    if (t > percentage) return points;
  }
  if (count > 0) points[count - 1] = point3;
  return points;
}

std::vector<Vector3> BezierUtils::GetBezierPoints(const BezierDataInfo& info, float percentage) {
  return GetBezierPoints(info.Point1, info.Point2, info.Point3, info.Amount, percentage);
}
