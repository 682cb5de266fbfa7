/*
 * Firing is a chain of single delayed calls: Start fires the first shot, and each Shot books the
 * next one through DelayManager. _nextShot holds the pending call so that Stop can cancel it on
 * level disposal or destruction.
 */
#include "obstacles/Gun.h"

#include <cmath>

#include "core/DelayManager.h"
#include "effects/EffectsUtils.h"
#include "levels/LevelBase.h"
#include "obstacles/ObstacleLog.h"
#include "platform/scene/GameObject.h"

namespace {
// A gun cannot fire faster than this: a zero delay would fill the level in one frame.
constexpr float ShortestShotDelay = 0.05f;
}  // namespace

void Gun::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_shotDelay", _shotDelay);
  v("_bulletTemplate", _bulletTemplate);
  v("_spawnBulletPoint", _spawnBulletPoint);
  v("_shotEffect", _shotEffect);
}

void Gun::Awake() {
  // Finiteness is tested separately because NaN compares false with any minimum. A delay of 0.01
  // becomes 0.05, about 20 shots a second.
  if (!std::isfinite(_shotDelay) || _shotDelay < ShortestShotDelay) {
    ObstacleLog::Warning(*this, "shot delay " + std::to_string(_shotDelay) + " is not usable; it fires every " +
                                    std::to_string(ShortestShotDelay) + " s");
    _shotDelay = ShortestShotDelay;
  }
  if (!_bulletTemplate) ObstacleLog::Warning(*this, "has no _bulletTemplate; it never fires");
  if (!_spawnBulletPoint) ObstacleLog::Warning(*this, "has no _spawnBulletPoint; it fires from its own position");
}

void Gun::Start() {
  // Comes before the first shot, which asks _level where to put its bullet. With no level the gun
  // still fires, and its bullets get no parent.
  _level.Listen(*this, [this] { CurrentLevelOnOnLevelDisposed(); });
  Shot();
}

void Gun::Shot() {
  // The booked call is the one running now, so its handle is dropped.
  _nextShot = engine::RoutineHandle();
  // Returning here books nothing, so the chain ends; switching the object on again does not by
  // itself resume it.
  if (!gameObject()->ActiveInHierarchy()) return;
  BulletBase* bulletTemplate = _bulletTemplate.Get();
  if (!bulletTemplate) return;
  engine::Transform* muzzle = _spawnBulletPoint ? _spawnBulletPoint.Get() : transform();
  LevelBase* level = _level.Level();
  engine::Transform* root = level ? level->IngameSpawnObjectsRoot() : nullptr;
  engine::GameObject* bullet = engine::Object::Instantiate(bulletTemplate->gameObject(), root);
  // A copy of a template kept inactive would otherwise stay inactive.
  bullet->SetActive(true);
  bullet->transform()->SetPositionAndRotation(muzzle->Position(), engine::math::LookRotation(muzzle->Forward()));
  ++_shotsFired;
  if (EffectSpawner* effect = _shotEffect.Get()) EffectsUtils::Spawn(effect);
  if (DelayManager* delays = DelayManager::Instance()) _nextShot = delays->ExecuteInTime(this, _shotDelay, [this] { Shot(); });
}

void Gun::Stop() {
  // The booked call captures this, so it must not outlive the gun.
  if (_nextShot)
    if (DelayManager* delays = DelayManager::Instance()) delays->StopExecuter(_nextShot);
  _nextShot = engine::RoutineHandle();
}

void Gun::CurrentLevelOnOnLevelDisposed() {
  _level.Reset();
  Stop();
}

void Gun::OnDestroy() {
  Stop();
  Behaviour::OnDestroy();
}
