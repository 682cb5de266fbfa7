/*
 * Evaluates, samples and draws quadratic curves. The overloads that take a BezierData read its
 * transforms through Info() at the time of the call and pass plain values on, so the real work is
 * done in the versions that take three points. Nothing is kept between calls.
 */
#include "utils/BezierUtils.h"

#include <cmath>

#include "platform/render/DebugDraw.h"
#include "platform/runtime/Log.h"
#include "utils/BezierData.h"

using engine::Vector3;

Vector3 BezierUtils::GetPoint(const Vector3& point1, const Vector3& point2, const Vector3& point3, float t) {
  // At t = 0.5 the three points weigh 0.25, 0.5 and 0.25.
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
  // NaN has to be stopped before the cast to int below, where converting it would be undefined.
  if (std::isnan(percentage)) {
    engine::Log::Warning("BezierUtils.GetBezierPoints: the percentage is not a number; no points");
    return {};
  }
  // Rounded down, so a partial sample is dropped: amount 10 at 0.55 gives 5 slots.
  int count = static_cast<int>(std::floor(engine::math::Clamp01(percentage) * static_cast<float>(amount)));
  std::vector<Vector3> points(static_cast<size_t>(count), Vector3(0.f));
  if (percentage < 0.01f) return points;

  const float step = 1.f / static_cast<float>(amount);
  float t = 0.01f;
  for (int i = 0; i < count; ++i) {
    points[i] = GetPoint(point1, point2, point3, t);
    t += step;
    // With amount 10, t is about 1.01 after the tenth sample. Percentage 1 therefore returns here
    // with the last point at t = 0.91, while 1.1 lets the loop finish and the line below it puts
    // point3 in that slot.
    if (t > percentage) return points;
  }
  if (count > 0) points[count - 1] = point3;
  return points;
}

std::vector<Vector3> BezierUtils::GetBezierPoints(const BezierDataInfo& info, float percentage) {
  return GetBezierPoints(info.Point1, info.Point2, info.Point3, info.Amount, percentage);
}

Vector3 BezierUtils::GetPoint(const BezierData& data, float t) { return GetPoint(data.Info(), t); }

std::vector<Vector3> BezierUtils::GetBezierPoints(const BezierData& data, float percentage) {
  return GetBezierPoints(data.Info(), percentage);
}

std::vector<Vector3> BezierUtils::GetPoints(const BezierData& data, float percentage) {
  return GetBezierPoints(data.Info(), percentage);
}

void BezierUtils::DrawGizmos(const BezierData& data) { DrawGizmosForInfo(data.Info()); }

void BezierUtils::DrawGizmosForInfo(const BezierDataInfo& info) {
  DrawDebugLines(info.Point1, info.Point2, info.Point3, info.Amount, 0.f);
}

void BezierUtils::DrawDebugLines(const BezierData& data, float duration) { DrawDebugLines(data.Info(), duration); }

void BezierUtils::DrawDebugLines(const BezierDataInfo& info, float duration) {
  DrawDebugLines(info.Point1, info.Point2, info.Point3, info.Amount, duration);
}

void BezierUtils::DrawDebugLines(const Vector3& point1, const Vector3& point2, const Vector3& point3, int amount,
                                 float duration) {
  const engine::Color green(0.f, 1.f, 0.f), cyan(0.f, 1.f, 1.f), red(1.f, 0.f, 0.f);
  engine::DebugDraw::DrawLine(point1, point2, green, duration);
  engine::DebugDraw::DrawLine(point2, point3, cyan, duration);
  // Checked after the polygon is drawn, so its two sides still show, and before the division by
  // amount.
  if (amount <= 0) {
    engine::Log::Warning("BezierUtils.DrawDebugLines: the sample amount must be positive; only the polygon drawn");
    return;
  }
  const float step = 1.f / static_cast<float>(amount);
  // Counted by index so that float steps cannot add or lose a line near t = 1.
  for (int i = 0; i < amount; ++i) {
    // Amount 4 gives t = 0.125, 0.375, 0.625 and 0.875. The half step leaves out t = 0 and 1,
    // where the red line would just cover a polygon side.
    const float t = (static_cast<float>(i) + 0.5f) * step;
    engine::DebugDraw::DrawLine(engine::math::Lerp(point1, point2, t), engine::math::Lerp(point2, point3, t), red,
                                duration);
  }
}
