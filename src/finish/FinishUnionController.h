#pragma once
// A finish that merges the crowd into one leader: the first finisher walks to the mode's final
// point and every later runner runs to where the leader will be when it arrives, disappears
// into it and makes it grow, up to a largest scale. Modes built on it (boxing, chest) supply
// the final point and end the level; this class alone never does.
#include <string>
#include <vector>

#include "characters/TweenInfo.h"
#include "core/HapticImpactType.h"
#include "finish/FinishControllerBase.h"
#include "skins/ObjectSkinInfo.h"

class EffectSpawner;

class FinishUnionController : public FinishControllerBase {
  ENGINE_TYPE(FinishUnionController)

 public:
  void Reflect(engine::Visitor& v) override;

  void CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) override;

  // Where the leader walks to; none here, supplied by the modes built on this one.
  virtual engine::Transform* FinalPoint() const { return nullptr; }

  RunningCharacter* TargetCharacter() const;
  float ScaleChangeValuePerCharacter() const { return _scaleChangeValuePerCharacter; }
  const MoveDataInfo& TargetMoveData() const { return _targetMoveData; }
  bool IsUnionCompleted() const { return _isUnionCompleted; }

 protected:
  void OnCharacterFinishMovePath(RunningCharacter* character) override;
  MoveDataInfo RefreshCharacterMoveInfo(const MoveDataInfo& info) override;
  MoveDataInfo SetupDefaultMoveInfo(RunningCharacter* character) override;
  // The whole crowd has merged into the leader.
  virtual void OnUnionComplete();

 private:
  void SetScaleValues(float value);

  TweenInfo _xScaleChangeInfo;
  TweenInfo _yScaleChangeInfo;
  TweenInfo _zScaleChangeInfo;
  float _maxPlayerScale = 1.f;
  float _finishedCharactersForMaxScale = 0.7f;
  // Sparks at each merge (their source becomes the leader colour's join particle) and the
  // burst at the leader when the union completes.
  engine::Ref<EffectSpawner> _collisionEffect;
  engine::Ref<EffectSpawner> _spawnSkinEffect;
  std::vector<std::string> _characterEntrySounds;
  std::string _unionCompleteSound;
  // Haptic impact kind (Light 0 ... None 7), a number until the haptics service brings its type.
  HapticImpactType _characterEntryImpact = HapticImpactType::Light;
  float _targetCharacterMovingTime = 1.f;
  float _targetCharacterMovingPercentage = 0.95f;
  // Put on the leader when the union completes.
  std::vector<ObjectSkinInfo> _playerSkinInfos;

  engine::Ref<RunningCharacter> _targetCharacter;
  float _scaleChangeValuePerCharacter = 0.f;
  MoveDataInfo _targetMoveData;
  bool _isUnionCompleted = false;
};
