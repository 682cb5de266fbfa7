#pragma once
// A sphere; a non-uniform scale uses its largest axis, so the shape stays a sphere.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_TYPE(SphereCollider)

 public:
  void Reflect(Visitor& v) override;

  float Radius() const { return _radius; }
  // A negative radius is reported and made positive.
  void SetRadius(float radius);

  ColliderShape WorldShape(const Vector3& lossyScale) const override;

 protected:
  void ValidateFields() override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
