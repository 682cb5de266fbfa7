#pragma once
// The finish cannon: it opens for the first runner, its fill gauge grows with every runner
// that jumps in, it closes, and on the blast of its shoot animation (the bus key
// "Cannon/Shoot") it fires the flighter along its barrel.
#include <functional>
#include <string>

#include "core/HapticImpactType.h"
#include "core/IEventHandler.h"
#include "finish/CannonAnimatorState.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

class CannonFlighterCharacter;

class FinishCannon : public engine::Behaviour, public IEventHandler {
  ENGINE_TYPE(FinishCannon)

 public:
  static constexpr const char* OpenTrigger = "Open";
  static constexpr const char* CloseTrigger = "Close";
  static constexpr const char* EntryTrigger = "Entry";
  static constexpr const char* ShootTrigger = "Shoot";

  void Reflect(engine::Visitor& v) override;

  // Opens for the first runner; the expected count follows the finished count.
  void TryOpen(int targetCount);
  // One more runner inside: the gauge grows.
  void AddProgress();
  void Close();
  // Fires the flighter at the blast of the shoot animation; shootCallback runs just before.
  void Shoot(CannonFlighterCharacter* flighter, float shootMultiplier, std::function<void()> shootCallback);
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;

  bool IsCompleted() const { return _addedCharactersCount == _targetCharactersCount; }
  CannonAnimatorState CurrentCannonState() const { return _currentCannonState; }
  void SetCurrentCannonState(CannonAnimatorState state);
  // The gauge: its transform's local y scale.
  float ProgressValue() const;
  void SetProgressValue(float value);
  int AddedCharactersCount() const { return _addedCharactersCount; }
  int TargetCharactersCount() const { return _targetCharactersCount; }
  // The power the flighter was fired with: full force times the clamped meter reading.
  float ShotForce(float shootMultiplier) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AnimateProgress();
  void Fire();

  engine::Ref<engine::Animator> _cannonAnimator;
  float _progressPerCharacter = 0.05f;
  engine::Ref<engine::Transform> _cannonProgress;
  float _progressFillDuration = 0.2f;
  engine::AnimationCurve _progressFillCurve;
  float _shootForce = 1000.f;
  engine::Ref<engine::Transform> _cannonBody;
  float _minForceMultiplier = 0.1f;
  // Haptic impact kind (Light 0 ... None 7), a number until the haptics service brings its type.
  HapticImpactType _shootImpact = HapticImpactType::Heavy;
  std::string _shootSound;

  CannonAnimatorState _currentCannonState = CannonAnimatorState::None;
  int _addedCharactersCount = 0;
  int _targetCharactersCount = 0;
  engine::Tween _progressTweener;
  std::function<void()> _shootCallback;
  engine::Ref<CannonFlighterCharacter> _flighter;
  float _shootMultiplier = 0.f;
  bool _isWaitingForShot = false;
};
