/*
 * Contacts arrive by two routes, the ray cast in FixedUpdate and OnTriggerEnter, and both end in
 * Hit. _isDestroyed is shared by these and the lifetime timer, so whichever comes first spends the
 * bullet and the rest do nothing.
 */
#include "obstacles/DirectionalBullet.h"

#include <cmath>

#include "characters/RunningCharacter.h"
#include "effects/EffectsUtils.h"
#include "obstacles/HazardUtils.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "utils/LayerNames.h"
#include "utils/LayerUtills.h"

void DirectionalBullet::Reflect(engine::Visitor& v) {
  BulletBase::Reflect(v);
  v("_killType", _killType);
  v("_hitEffect", _hitEffect);
  v("_destroyDelay", _destroyDelay);
}

void DirectionalBullet::Start() {
  // A delay of about zero starts no timer: such a bullet flies until it hits something.
  if (std::abs(_destroyDelay) > 1e-5f) StartCoroutine(DestroyLater());
}

engine::Routine DirectionalBullet::DestroyLater() {
  co_await engine::WaitForSeconds{_destroyDelay};
  DestroyBullet();
}

void DirectionalBullet::FixedUpdate() {
  if (_isDestroyed) return;
  engine::Transform* t = transform();
  const engine::Vector3 forward = t->Forward();
  // The ray below starts from the new position and so looks at the path of the next step. At speed
  // 20 and a 0.02 s step the bullet moves 0.4, so the ray must be at least that long to cover it.
  t->SetPosition(t->Position() + forward * (_speed * engine::Time::FixedDeltaTime()));
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(t->Position(), forward, _raycastDistance, hit, _layerMask,
                               engine::QueryTriggerInteraction::Ignore) &&
      hit.collider)
    Hit(hit.collider->transform());
}

void DirectionalBullet::OnTriggerEnter(engine::Collider* other) {
  if (_isDestroyed || !other) return;
  // The ray gets the mask as an argument, but a trigger contact has to be checked against it here.
  if (!LayerUtills::Contains(_layerMask, other->Layer())) return;
  Hit(other->transform());
}

void DirectionalBullet::Hit(engine::Transform* hit) {
  if (_isDestroyed || !hit) return;
  engine::GameObject* go = hit->gameObject();
  if (go && go->Layer() == LayerUtills::GetLayer(LayerNames::Character))
    if (RunningCharacter* character = go->GetComponent<RunningCharacter>())
      HazardUtils::ApplyTo(character, _killType, _damageInfo, transform()->Position());
  // Reached for walls and boosted runners too: ApplyTo's result is ignored, so whatever was hit
  // uses up the bullet.
  if (EffectSpawner* effect = _hitEffect.Get()) EffectsUtils::Spawn(effect);
  DestroyBullet();
}

void DirectionalBullet::DestroyBullet() {
  if (_isDestroyed) return;
  _isDestroyed = true;
  engine::Object::Destroy(gameObject());
}
