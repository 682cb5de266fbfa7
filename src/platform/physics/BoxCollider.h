#pragma once
// A box, `size` along the object's local axes (scaled with the object).
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_TYPE(BoxCollider)

 public:
  void Reflect(Visitor& v) override;

  const Vector3& Size() const { return _size; }
  // Negative sizes are reported and made positive.
  void SetSize(const Vector3& size);

  ColliderShape WorldShape(const Vector3& lossyScale) const override;

 protected:
  void ValidateFields() override;

 private:
  Vector3 _size{1, 1, 1};
};

}  // namespace engine
