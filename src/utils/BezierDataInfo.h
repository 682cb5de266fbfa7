#pragma once
#include "platform/math/Math.h"

// A quadratic curve by value: start, control and end points and the number of samples
// a whole curve is cut into.
struct BezierDataInfo {
  engine::Vector3 Point1{0.f};
  engine::Vector3 Point2{0.f};
  engine::Vector3 Point3{0.f};
  int Amount = 0;
};
