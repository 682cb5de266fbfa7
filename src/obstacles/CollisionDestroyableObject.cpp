/*
 * Hide does the whole job: it spawns the optional effect, plays the optional sound and switches
 * the root object off. The three steps are independent, so an unset reference or an empty sound
 * name skips its own step only.
 */
#include "obstacles/CollisionDestroyableObject.h"

#include "audio/SoundManager.h"
#include "effects/EffectsUtils.h"
#include "obstacles/ObstacleLog.h"

void CollisionDestroyableObject::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_rootObject", _rootObject);
  v("_destroyEffect", _destroyEffect);
  v("_destroySound", _destroySound);
}

void CollisionDestroyableObject::Awake() {
  if (!_rootObject) ObstacleLog::Warning(*this, "has no _rootObject; hiding it leaves it in place");
}

void CollisionDestroyableObject::Hide() {
  // Counts calls, even those made after the root was already switched off.
  ++_hideCount;
  if (EffectSpawner* effect = _destroyEffect.Get()) EffectsUtils::Spawn(effect);
  if (!_destroySound.empty())
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_destroySound);
  if (engine::GameObject* root = _rootObject.Get()) root->SetActive(false);
}
