#pragma once
// The player's crowd: the runners on the player's team, the invisible control point at their
// centre that the camera and the progress bar follow, and the steering that turns the
// player's drag into one velocity and facing shared by every member in each physics step.
// Members join when a member touches a neutral runner (and at level start) and leave when
// they die or cross the finish; when the last one is gone the crowd reports itself empty.
// The crowd runs only while the finger is down, or on its own while boosted.
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterTeam.h"
#include "characters/DragInfo.h"
#include "core/Event.h"
#include "core/HapticImpactType.h"
#include "core/Subscription.h"
#include "core/IFullInititable.h"
#include "core/Timer.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class InputReaderBase;
class LevelBase;
class RunningCharacter;

class LevelCrowdController : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(LevelCrowdController)

 public:
  struct MoveSettings {
    // How fast the forward velocity grows toward the running speed, per second.
    float MovingAcceleration = 4.f;
    // How fast it falls back when the crowd has nothing to do, per second.
    float StopAcceleration = 8.f;
    // The largest sideways part of the facing, so runners never turn fully sideways.
    float XForwardBounds = 0.5f;

    void Reflect(engine::Visitor& v) {
      v("MovingAcceleration", MovingAcceleration);
      v("StopAcceleration", StopAcceleration);
      v("XForwardBounds", XForwardBounds);
    }
  };

  void Reflect(engine::Visitor& v) override;

  // Listens to the input reader, recruits the start characters, picks the follow character
  // and takes the running speed from the Speed idle card.
  void Initialize() override;
  // Stops listening to the input reader (a running drag ends) and drops the recruit-event
  // timer.
  void Dispose() override;
  void StartMatch();

  // No duplicate check: the recruit handler only reports runners not yet in the crowd.
  void RecruitCharacter(RunningCharacter* character, bool isInitialize = false);
  // A runner that is not in the crowd is left alone. Killed members leave changing their
  // team to None; finishers keep theirs.
  void UnRecruitCharacter(RunningCharacter* character, bool shouldChangeTeam = true);

  // A boost runs the crowd on its own at the boost speed, members in the Tank collision state.
  void SwitchBoostActivity(bool isActive);
  void RefreshDefaultMovingSpeed();
  void RefreshCurrentMovingSpeed();
  void StopCharacters();
  void MoveCrowd(const DragInfo& info);
  // The sideways step the whole crowd can take this physics step: the outermost member stops
  // at the track's edge, and so does everyone with it.
  float SideStepWithinTrack(float sideVelocity, float dt) const;
  void FindNearestCharacter();
  void RecalculateCameraOffset();
  void RecalculateCharactersCenter();
  void SwitchCrowdMoveInputActivity(bool isActive);
  // Raises the recruit info at most once per recruit-event delay; true when it was raised.
  bool TryInvokeRecruitEvent();

  InputReaderBase* CrowdInputReader() const;
  engine::Transform* ControlPoint() const { return _controlPoint.Get(); }
  const std::vector<engine::Ref<RunningCharacter>>& CurrentCharacters() const { return _currentCharacters; }
  int CharactersCount() const { return static_cast<int>(_currentCharacters.size()); }
  bool Contains(const RunningCharacter* character) const;
  RunningCharacter* CurrentFollowCharacter() const;
  // The smoothed crowd velocity of the last step.
  const engine::Vector3& CurrentVelocity() const { return _currentVelocity; }
  // The extra camera distance for the current crowd size.
  float CameraOffset() const { return _cameraOffset; }
  // Whether the first start character is alive (false, with an error, when there is none).
  bool IsAliveStartCharacter() const;

  bool IsAutoRun() const { return _isAutoRun; }
  void SetIsAutoRun(bool value) { _isAutoRun = value; }
  float CurrentMoveSpeed() const { return _currentMoveSpeed; }
  void SetCurrentMoveSpeed(float value) { _currentMoveSpeed = value; }
  float DefaultMovingSpeed() const { return _defaultMovingSpeed; }
  void SetDefaultMovingSpeed(float value) { _defaultMovingSpeed = value; }

  Event<> OnCrowdEmptied;
  // Every frame, after the control point has moved.
  Event<> OnCrowdMoving;

 protected:
  void FixedUpdate() override;
  void Update() override;

 private:
  struct MemberSubscriptions {
    Subscription killed;
    Subscription recruit;
  };

  bool IsDragging() const;
  void ApplyTeamToStartCharacters(CharacterTeam team);
  void CrowdInputReaderOnOnDrag(const DragInfo& info);
  void CrowdInputReaderOnOnPointerUpEvent();
  void CharacterOnOnCharacterKilled(RunningCharacter* character);
  void CharacterOnOnRecruitNewCharacter(RunningCharacter* character);
  void FollowCharacterOnOnCharacterKilled(RunningCharacter* character);

  // Authored.
  engine::Ref<LevelBase> _level;
  engine::Ref<InputReaderBase> _crowdInputReader;
  std::vector<engine::Ref<RunningCharacter>> _startCharacters;
  engine::Ref<engine::Transform> _controlPoint;
  float _boostMovingSpeed = 8.f;
  float _sideSpeed = 0.1f;
  float _cameraOffsetPerCharacter = 0.1f;
  // Haptic impact kind (Light 0 ... None 7), kept as a number until the haptics service
  // brings its own type.
  HapticImpactType _recruitImpactFeedback = HapticImpactType::Light;
  std::vector<std::string> _recruitSounds;
  float _delayBetweenRecruitEvents = 1.f;
  MoveSettings _moveSettings;

  // Run time.
  std::vector<engine::Ref<RunningCharacter>> _currentCharacters;
  // Parallel to _currentCharacters.
  std::vector<MemberSubscriptions> _memberSubscriptions;
  engine::Ref<RunningCharacter> _currentFollowCharacter;
  Subscription _followKilledSubscription;
  std::unique_ptr<CustomUpdate::Timer> _recruitEventTimer;
  engine::Vector3 _currentVelocity{0.f};
  float _cameraOffset = 0.f;
  bool _isAutoRun = false;
  float _currentMoveSpeed = 0.f;
  float _defaultMovingSpeed = 0.f;
  Subscription _dragSubscription;
  Subscription _pointerUpSubscription;
};
