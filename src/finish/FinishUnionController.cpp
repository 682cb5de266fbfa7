/*
 * Merges later finishers into the first one, the leader, by overriding steps of the base walk.
 * While _targetCharacter is empty, SetupDefaultMoveInfo and RefreshCharacterMoveInfo shape and
 * record the leader's path; once it is set, later runners are aimed at points on that recorded
 * path. The arrival of a later runner hides it, applies the growth step worked out when the leader
 * was chosen, and may lead to OnUnionComplete, which dresses the leader.
 */
#include "finish/FinishUnionController.h"

#include "audio/SoundManager.h"
#include "characters/CharacterMovingController.h"
#include "characters/InputReaderBase.h"
#include "characters/LevelCrowdController.h"
#include "characters/RunningCharacter.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsUtils.h"
#include "levels/LevelBase.h"
#include "platform/scene/ComponentLog.h"
#include "utils/BezierUtils.h"
#include "utils/ListUtills.h"
#include "utils/VectorAxis.h"
#include "core/HapticImpactType.h"
#include "platform/haptics/Haptics.h"

RunningCharacter* FinishUnionController::TargetCharacter() const { return _targetCharacter.Get(); }

void FinishUnionController::Reflect(engine::Visitor& v) {
  FinishControllerBase::Reflect(v);
  v("_xScaleChangeInfo", _xScaleChangeInfo);
  v("_yScaleChangeInfo", _yScaleChangeInfo);
  v("_zScaleChangeInfo", _zScaleChangeInfo);
  v("_maxPlayerScale", _maxPlayerScale);
  v("_finishedCharactersForMaxScale", _finishedCharactersForMaxScale);
  v("_collisionEffect", _collisionEffect);
  v("_spawnSkinEffect", _spawnSkinEffect);
  v("_playerSkinInfos", _playerSkinInfos);
  v("_characterEntrySounds", _characterEntrySounds);
  v("_unionCompleteSound", _unionCompleteSound);
  v("_characterEntryImpact", _characterEntryImpact);
  v("_targetCharacterMovingTime", _targetCharacterMovingTime);
  v("_targetCharacterMovingPercentage", _targetCharacterMovingPercentage);
}

void FinishUnionController::SetScaleValues(float value) {
  _xScaleChangeInfo.Value = value;
  _yScaleChangeInfo.Value = value;
  _zScaleChangeInfo.Value = value;
}

void FinishUnionController::CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) {
  // The base call starts the walk and must come first: the two move-info overrides recognise the
  // leader by _targetCharacter still being empty. Were it set earlier, the leader would be aimed
  // along a path not yet recorded.
  FinishControllerBase::CurrentLevelOnOnCharacterFinished(character, finishedCount);
  if (!character || _targetCharacter) return;
  _targetCharacter = character;
  const int levelCharacters = Level() ? Level()->CharactersCount() : 0;
  // Growth is spread over a share of the level's runners: with 10 runners, a share of 0.7, a
  // largest scale of 2.4 and a leader at 1, the step per merge is (2.4 - 1) / 7 = 0.2.
  const float mergesToMax = _finishedCharactersForMaxScale * static_cast<float>(levelCharacters);
  if (mergesToMax > 0.f) {
    _scaleChangeValuePerCharacter = (_maxPlayerScale - character->TargetScale().x) / mergesToMax;
  } else {
    engine::ComponentLog::Warning(*this, "no runners to reach the largest scale with; the leader does not grow");
    _scaleChangeValuePerCharacter = 0.f;
  }
  SetScaleValues(_scaleChangeValuePerCharacter);
  if (EffectSpawner* collision = _collisionEffect.Get()) {
    engine::GameObject* join = character->CharacterColorInfo().JoinParticle.Get();
    collision->Info().SourceEffect = join ? join->GetComponent<engine::ParticleSystem>() : nullptr;
  }
}

FinishControllerBase::MoveDataInfo FinishUnionController::SetupDefaultMoveInfo(RunningCharacter* character) {
  if (_targetCharacter) return FinishControllerBase::SetupDefaultMoveInfo(character);
  // The first finisher is the leader: straight to the final point.
  BezierDataInfo templ = MoveTemplate();
  // SetupAsLine keeps the runner's height, so only x and z of the final point count.
  if (engine::Transform* finalPoint = FinalPoint()) templ.Point3 = finalPoint->Position();
  else engine::ComponentLog::Warning(*this, "has no final point; the leader walks to the curve's end");
  MoveDataInfo info;
  info.Data = SetupAsLine(templ, character, 0.f);
  info.Time = _targetCharacterMovingTime;
  info.MovePercentage = _targetCharacterMovingPercentage;
  return info;
}

FinishControllerBase::MoveDataInfo FinishUnionController::RefreshCharacterMoveInfo(const MoveDataInfo& info) {
  if (!_targetCharacter) {
    _targetMoveData = info;
    return info;
  }
  // Each runner runs to where the leader will be when it arrives.
  const float share = _targetMoveData.Time > 0.f ? info.Time / _targetMoveData.Time : 1.f;
  MoveDataInfo refreshed = info;
  // A runner's time of 1.5 against the leader's 2 gives a share of 0.75, and with a moving
  // percentage of 0.95 the runner is sent to 0.7125 of the leader's curve. A leader time of 0
  // gives share 1, which avoids a division by zero.
  refreshed.Data.Point3 = BezierUtils::GetPoint(_targetMoveData.Data, share * _targetCharacterMovingPercentage);
  return refreshed;
}

void FinishUnionController::OnCharacterFinishMovePath(RunningCharacter* character) {
  RunningCharacter* leader = _targetCharacter.Get();
  if (character && character == leader) {
    if (CharacterMovingController* moving = leader->CharacterMovingController())
      if (engine::Transform* rotation = moving->RotationTransform()) rotation->SetLocalRotation(glm::identity<engine::Quaternion>());
  } else if (character && leader) {
    // Tested before growing: once the leader is past the largest scale the step becomes 0 and
    // stays 0 for the merges after it. The comparison is strict, so at exactly the largest scale
    // the step still applies.
    if (leader->TargetScale().x > _maxPlayerScale) SetScaleValues(0.f);
    leader->ChangeScale(_xScaleChangeInfo, VectorAxis::X);
    leader->ChangeScale(_yScaleChangeInfo, VectorAxis::Y);
    leader->ChangeScale(_zScaleChangeInfo, VectorAxis::Z);
    character->HideCharacter(true);
    if (EffectSpawner* collision = _collisionEffect.Get()) EffectsUtils::Spawn(collision->Info(), leader->transform());
    engine::Haptics::Impact(_characterEntryImpact);
    if (!_characterEntrySounds.empty())
      if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(ListUtills::GetRandomElement(_characterEntrySounds));
  }
  // The base class has already taken the arriving runner off the count. With a leader and two
  // others walking, the arrivals of those two lower it from 3 to 2 and then to 1, which completes
  // the union while the leader may still walk. The second test covers a lone finisher, whose own
  // arrival leaves 0.
  if (RunCharactersCount() == 1 || (RunCharactersCount() == 0 && FinishedCharactersCount() == 1)) OnUnionComplete();
}

void FinishUnionController::OnUnionComplete() {
  _isUnionCompleted = true;
  if (RunningCharacter* leader = _targetCharacter.Get()) {
    // Iterating by reference matters: SetObjectSkin gets the address of the stored entry, not of a
    // loop copy that dies with each pass.
    for (const ObjectSkinInfo& info : _playerSkinInfos) leader->SetObjectSkin(&info);
    LevelBase* level = Level();
    LevelCrowdController* crowd = level ? level->CrowdController() : nullptr;
    if (crowd && crowd->IsAliveStartCharacter()) leader->RefreshSkin();
  }
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_unionCompleteSound);
  if (EffectSpawner* skinEffect = _spawnSkinEffect.Get())
    if (RunningCharacter* leader = _targetCharacter.Get()) EffectsUtils::Spawn(skinEffect->Info(), leader->CenterPoint());
}
