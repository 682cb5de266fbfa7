/*
 * Works out a shape's volume from the fields its type uses.
 */
#include "platform/physics/ColliderShape.h"

namespace engine {

float ColliderShape::Volume() const {
  constexpr float pi = 3.14159265358979f;
  switch (type) {
    case Type::Box:
      return 8.f * halfExtents.x * halfExtents.y * halfExtents.z;
    case Type::Sphere:
      return 4.f / 3.f * pi * radius * radius * radius;
    case Type::Capsule: {
      float cylinder = height - 2.f * radius;
      // A capsule of height 0.5 and radius 0.5 would give -0.5; it counts as a plain sphere
      // instead.
      if (cylinder < 0) cylinder = 0;
      return pi * radius * radius * cylinder + 4.f / 3.f * pi * radius * radius * radius;
    }
  }
  return 0;
}

}  // namespace engine
