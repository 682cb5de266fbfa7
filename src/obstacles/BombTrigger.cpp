/*
 * Keeps a list of the runners standing in the bomb's area and explodes on those still listed when
 * the countdown ends. The first contact arms the bomb and hands CauseDamage to DelayManager; later
 * contacts and exits only edit the list. _isArmed and _hasExploded let each stage happen once.
 * _scheduled holds the pending callback, first the countdown and then the removal, so level
 * teardown can cancel whichever is waiting.
 */
#include "obstacles/BombTrigger.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "characters/ICharacterHealth.h"
#include "characters/IDamagedObject.h"
#include "characters/RunningCharacter.h"
#include "core/DelayManager.h"
#include "effects/EffectsUtils.h"
#include "obstacles/ObstacleLog.h"
#include "platform/haptics/Haptics.h"

void BombTrigger::Reflect(engine::Visitor& v) {
  TriggerBase::Reflect(v);
  v("_delayExplosion", _delayExplosion);
  v("_damageInfo", _damageInfo);
  v("_explodeEffect", _explodeEffect);
  v("_flashEffect", _flashEffect);
  v("_activateZone", _activateZone);
  v("_deactivateZone", _deactivateZone);
  v("_animator", _animator);
  v("_explosionImpact", _explosionImpact);
  v("_explosionSound", _explosionSound);
  v("_additionalHeightPoint", _additionalHeightPoint);
}

void BombTrigger::Awake() {
  TriggerBase::Awake();
  // The negated comparison also catches NaN, which fails every ordering test; infinity needs the
  // separate check.
  if (!(_delayExplosion >= 0.f) || !std::isfinite(_delayExplosion)) {
    ObstacleLog::Warning(*this, "explosion delay " + std::to_string(_delayExplosion) + " is not usable; it explodes after 1 s");
    _delayExplosion = 1.f;
  }
  if (!(_damageInfo.Damage > 0.f))
    ObstacleLog::Warning(*this, "deals no damage (" + std::to_string(_damageInfo.Damage) + "); its blast hurts nobody");
}

void BombTrigger::Start() {
  TriggerBase::Start();
  if (engine::GameObject* idle = _deactivateZone.Get()) idle->SetActive(true);
  if (engine::GameObject* armed = _activateZone.Get()) armed->SetActive(false);
}

std::vector<RunningCharacter*> BombTrigger::CurrentIDamagedObjects() const {
  std::vector<RunningCharacter*> result;
  for (const auto& character : _currentIDamagedObjects)
    if (character) result.push_back(character.Get());
  return result;
}

void BombTrigger::AnyTrigger(RunningCharacter* character) {
  if (!character) return;
  // Listed before the armed check, so a runner who steps in during the countdown is hurt as well.
  // One already listed is not added again, or the blast would damage it twice.
  if (std::find(_currentIDamagedObjects.begin(), _currentIDamagedObjects.end(), character) == _currentIDamagedObjects.end())
    _currentIDamagedObjects.emplace_back(character);
  if (_isArmed || _hasExploded) return;
  _isArmed = true;
  if (EffectSpawner* flash = _flashEffect.Get()) EffectsUtils::Spawn(flash);
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(Activate);
  if (engine::GameObject* idle = _deactivateZone.Get()) idle->SetActive(false);
  if (engine::GameObject* armed = _activateZone.Get()) armed->SetActive(true);
  if (DelayManager* delays = DelayManager::Instance())
    _scheduled = delays->ExecuteInTime(this, _delayExplosion, [this] { CauseDamage(); });
}

void BombTrigger::AnyExit(RunningCharacter* character) {
  _currentIDamagedObjects.erase(std::remove(_currentIDamagedObjects.begin(), _currentIDamagedObjects.end(), character),
                                _currentIDamagedObjects.end());
}

void BombTrigger::CauseDamage() {
  if (_hasExploded) return;
  // Set before any effect or damage runs, so a second call, even one caused by the damage below,
  // does nothing.
  _hasExploded = true;
  _scheduled = engine::RoutineHandle();
  if (EffectSpawner* blast = _explodeEffect.Get()) EffectsUtils::Spawn(blast);
  engine::Haptics::Impact(_explosionImpact);
  if (!_explosionSound.empty())
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_explosionSound);

  // Damage may kill and so change the list (a dead runner's contacts end); walk a copy.
  const std::vector<engine::Ref<RunningCharacter>> inside = _currentIDamagedObjects;
  int reached = 0;
  const engine::Vector3 centre = transform()->Position();
  for (const auto& ref : inside) {
    RunningCharacter* character = ref.Get();
    if (!character) continue;
    auto* health = dynamic_cast<IDamagedObject*>(character->HealthComponent());
    if (!health) continue;
    // The throw points from the bomb to the runner's raised centre. A centre 3 to the side and
    // level with the bomb, raised by 4, gives (3, 4, 0), length 5 and direction (0.6, 0.8, 0).
    const engine::Vector3 aim =
        character->CenterPoint()->Position() + engine::Vector3(0.f, _additionalHeightPoint, 0.f) - centre;
    DamageInfo info(_damageInfo);
    const float length = glm::length(aim);
    // A runner exactly on the bomb's centre has no direction, and dividing by zero would give NaN,
    // so it is thrown straight up.
    info.ForceDirection = length > 1e-6f ? aim / length : engine::Vector3(0.f, 1.f, 0.f);
    health->TryDamage(info);
    // Counts the runners whose health was asked to take damage, whatever TryDamage made of it.
    ++reached;
  }
  OnExploded.Invoke(reached);

  if (DelayManager* delays = DelayManager::Instance()) {
    _scheduled = delays->ExecuteInEndOnFrame(this, [this] { engine::Object::Destroy(gameObject()); });
  }
}

void BombTrigger::CurrentLevelOnOnLevelDisposed() {
  TriggerBase::CurrentLevelOnOnLevelDisposed();
  // The waiting callback captures this bomb, so it is cancelled here and the handle cleared.
  if (_scheduled)
    if (DelayManager* delays = DelayManager::Instance()) delays->StopExecuter(_scheduled);
  _scheduled = engine::RoutineHandle();
}
