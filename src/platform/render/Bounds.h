#pragma once
// An axis-aligned box: a centre and half its size along each axis.
#include "platform/math/Math.h"

namespace engine {

struct Bounds {
  Vector3 center{0.f};
  Vector3 extents{0.f};

  constexpr Bounds() = default;
  Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  Vector3 Size() const { return extents * 2.f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  bool Contains(const Vector3& p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Grows the box so that it holds the point.
  void Encapsulate(const Vector3& p) {
    Vector3 lo = glm::min(Min(), p), hi = glm::max(Max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
};

}  // namespace engine
