#pragma once
#include "platform/math/Math.h"
#include "utils/VectorAxis.h"

namespace engine {
class Transform;
}

class VectorUtills {
 public:
  static engine::Vector3 ToVector3(const engine::Vector2& v2);

  // Copies with one component replaced.
  static engine::Vector2 SetX(engine::Vector2 source, float value);
  static engine::Vector2 SetY(engine::Vector2 source, float value);
  static engine::Vector3 SetX(engine::Vector3 source, float value);
  static engine::Vector3 SetY(engine::Vector3 source, float value);
  static engine::Vector3 SetZ(engine::Vector3 source, float value);

  // Replace one component of the transform's local Euler angles (degrees).
  static void SetXRotation(engine::Transform* transform, float value);
  static void SetYRotation(engine::Transform* transform, float value);
  static void SetZRotation(engine::Transform* transform, float value);
  // Replace one component of the transform's local position.
  static void SetXPosition(engine::Transform* transform, float value);
  static void SetYPosition(engine::Transform* transform, float value);
  static void SetZPosition(engine::Transform* transform, float value);

  // True when every flagged component differs by strictly less than accuracy.
  static bool IsEquals(const engine::Vector3& vector1, const engine::Vector3& vector2, float accuracy = 0.01f);
  static bool IsEquals(const engine::Vector3& vector1, const engine::Vector3& vector2, VectorAxis axis,
                       float accuracy = 0.01f);

  // (1/x, 1/y, 1/z); a zero component has no inverse and gives 0 (logged).
  static engine::Vector3 Invert(const engine::Vector3& vec);

  // The components whose axis is not flagged set to 0.
  static engine::Vector3 CorrectAxis(engine::Vector3 vector, VectorAxis axis);
};
