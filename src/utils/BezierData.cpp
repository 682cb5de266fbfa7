/*
 * Turns the three transforms into plain points, so moving them later does not alter a result
 * already taken.
 */
#include "utils/BezierData.h"

#include "platform/runtime/Log.h"

namespace {
engine::Vector3 WorldPosition(const engine::Ref<engine::Transform>& point, const char* name) {
  if (engine::Transform* t = point.Get()) return t->Position();
  engine::Log::Warning(std::string("BezierData: ") + name + " is not set, the origin used");
  return engine::Vector3(0.f);
}
}  // namespace

BezierDataInfo BezierData::Info() const {
  BezierDataInfo info;
  info.Point1 = WorldPosition(Point1, "Point1");
  info.Point2 = WorldPosition(Point2, "Point2");
  info.Point3 = WorldPosition(Point3, "Point3");
  // Amount is copied unchecked; the sampling in BezierUtils turns away zero and negative values.
  info.Amount = Amount;
  return info;
}
