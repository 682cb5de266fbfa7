#pragma once
// A capsule along one local axis (`direction`: "X", "Y" or "Z" in content, 0, 1, 2 in
// code). `height` is end to end, caps included; below 2 * radius the capsule is a sphere.
// The height scales with the object's scale along the axis, the radius with the larger of
// the other two.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  ENGINE_TYPE(CapsuleCollider)

 public:
  void Reflect(Visitor& v) override;

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  int Direction() const { return _direction; }
  // Anything but 0, 1 or 2 is reported and replaced by 1 (y).
  void SetDirection(int direction);

  ColliderShape WorldShape(const Vector3& lossyScale) const override;

 protected:
  void ValidateFields() override;

 private:
  float _radius = 0.5f;
  float _height = 2.f;
  int _direction = 1;
};

}  // namespace engine
