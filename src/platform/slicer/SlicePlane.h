#pragma once
// A cutting plane: a point on it and its normal. The side the normal points to is "upper".
#include <cmath>

#include "platform/math/Math.h"

namespace engine {

struct SlicePlane {
  Vector3 point{0.f};
  Vector3 normal{0.f, 1.f, 0.f};

  SlicePlane() = default;
  SlicePlane(const Vector3& point, const Vector3& normal) : point(point), normal(normal) {}

  // A zero, tiny or non-finite normal, or a non-finite point, cuts nothing.
  bool IsValid() const {
    const float len = glm::length(normal);
    return std::isfinite(len) && len > 1e-6f && std::isfinite(point.x) && std::isfinite(point.y) &&
           std::isfinite(point.z);
  }
  Vector3 UnitNormal() const { return glm::normalize(normal); }
  float SignedDistance(const Vector3& p) const { return glm::dot(UnitNormal(), p - point); }
};

}  // namespace engine
