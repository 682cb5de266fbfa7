#pragma once
// One hit: how much health it takes and how the body is pushed when the hit kills.
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Reflection.h"

struct DamageInfo {
  float Damage = 0.f;
  float ForceMultiplier = 0.f;
  engine::Vector3 ForceDirection{0.f};
  // The body part that was hit; may be empty.
  engine::Ref<engine::Rigidbody> DamagedRigidbody;

  DamageInfo() = default;
  DamageInfo(float damage, float forceMultiplier, const engine::Vector3& forceDirection,
             engine::Rigidbody* damagedRigidbody = nullptr)
      : Damage(damage), ForceMultiplier(forceMultiplier), ForceDirection(forceDirection),
        DamagedRigidbody(damagedRigidbody) {}
  DamageInfo(const DamageInfo& other) = default;
  DamageInfo& operator=(const DamageInfo& other) = default;

  // Authored on hazards and bullets; the direction is usually filled in per hit.
  void Reflect(engine::Visitor& v) {
    v("Damage", Damage);
    v("ForceMultiplier", ForceMultiplier);
    v("ForceDirection", ForceDirection);
    v("DamagedRigidbody", DamagedRigidbody);
  }
};
