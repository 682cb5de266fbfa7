#pragma once
// A quadratic curve authored in a scene: start, control and end transforms and the number
// of samples a whole curve is cut into. Info() reads the points' current world positions.
#include "platform/scene/Reflection.h"
#include "platform/scene/Transform.h"
#include "utils/BezierDataInfo.h"

struct BezierData {
  engine::Ref<engine::Transform> Point1;
  engine::Ref<engine::Transform> Point2;
  engine::Ref<engine::Transform> Point3;
  int Amount = 0;

  void Reflect(engine::Visitor& v) {
    v("Point1", Point1);
    v("Point2", Point2);
    v("Point3", Point3);
    v("Amount", Amount);
  }

  // A missing point reads as the origin (logged).
  BezierDataInfo Info() const;
};
