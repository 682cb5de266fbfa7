/*
 * Keeps the list of crowd members and drives them all with one shared movement. A drag from the
 * input reader, or FixedUpdate while boosted, goes through MoveCrowd, which limits the side step,
 * smooths the forward speed and passes the same MoveInfo to each member. Members join through
 * RecruitCharacter and leave through UnRecruitCharacter, which keep the member list and the
 * subscription list in step by index. Update then moves the control point to the middle of the
 * crowd. Initialize has to recruit before it picks a follow character, as that choice is made
 * among the members.
 */
#include "characters/LevelCrowdController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/SoundManager.h"
#include "characters/ChartacterCollisionState.h"
#include "characters/CharacterAnimatorController.h"
#include "characters/CharacterMovingController.h"
#include "characters/CharacterTeam.h"
#include "characters/ICharacterHealth.h"
#include "characters/InputReaderBase.h"
#include "characters/MoveInfo.h"
#include "characters/RunningCharacter.h"
#include "core/DelayManager.h"
#include "levels/CameraController.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentLog.h"
#include "platform/runtime/Time.h"
#include "retention/IdleController.h"
#include "retention/IdleTypes.h"
#include "core/HapticImpactType.h"
#include "platform/haptics/Haptics.h"

InputReaderBase* LevelCrowdController::CrowdInputReader() const { return _crowdInputReader.Get(); }
RunningCharacter* LevelCrowdController::CurrentFollowCharacter() const { return _currentFollowCharacter.Get(); }

namespace {
// Below this every part of the step counts as standing still.
constexpr float StillThreshold = 0.01f;
}  // namespace

void LevelCrowdController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_level", _level);
  v("_crowdInputReader", _crowdInputReader);
  v("_startCharacters", _startCharacters);
  v("_controlPoint", _controlPoint);
  v("_boostMovingSpeed", _boostMovingSpeed);
  v("_sideSpeed", _sideSpeed);
  v("_cameraOffsetPerCharacter", _cameraOffsetPerCharacter);
  v("_recruitImpactFeedback", _recruitImpactFeedback);
  v("_recruitSounds", _recruitSounds);
  v("_delayBetweenRecruitEvents", _delayBetweenRecruitEvents);
  v("_moveSettings", _moveSettings);
}

void LevelCrowdController::Initialize() {
  if (!_controlPoint) engine::ComponentLog::Warning(*this, "has no control point to keep centred");
  // Written as a negated comparison so that NaN is caught as well as negative values.
  if (!(_delayBetweenRecruitEvents >= 0.f)) {
    engine::ComponentLog::Warning(*this, "recruit event delay " +
                                  std::to_string(_delayBetweenRecruitEvents) + " is negative; using 0");
    _delayBetweenRecruitEvents = 0.f;
  }

  SwitchCrowdMoveInputActivity(true);
  for (const engine::Ref<RunningCharacter>& character : _startCharacters) {
    if (!character) {
      engine::ComponentLog::Warning(*this, "has an empty start character slot; skipped");
      continue;
    }
    RecruitCharacter(character.Get(), true);
  }
  // Must come after the recruiting: with no members there is nobody to choose, and the follow
  // character's death has to reach the crowd's own handler first.
  FindNearestCharacter();
  // The start crowd stands idle in the menu once its members have settled.
  DelayManager::Instance()->ExecuteInOneFrame(this, [this] { ApplyTeamToStartCharacters(CharacterTeam::None); });
  RefreshDefaultMovingSpeed();
  // Puts the recruited members in the Default collision state, selects the default speed read just
  // above, and stops them unless a finger is already down.
  SwitchBoostActivity(false);
}

void LevelCrowdController::Dispose() {
  SwitchCrowdMoveInputActivity(false);
  if (_recruitEventTimer) _recruitEventTimer->Stop();
  _recruitEventTimer.reset();
}

void LevelCrowdController::StartMatch() {
  // Reads the speed card again, so a value changed since Initialize counts for this match.
  RefreshDefaultMovingSpeed();
  ApplyTeamToStartCharacters(CharacterTeam::Player);
}

// Changes only the animators. The characters themselves were put on the Player team when they were
// recruited, even while their animators show None.
void LevelCrowdController::ApplyTeamToStartCharacters(CharacterTeam team) {
  for (const engine::Ref<RunningCharacter>& character : _startCharacters) {
    if (!character) continue;
    // ApplyTeam is not part of the animator interface, hence the cast; an animator of another type
    // is skipped.
    if (auto* animator = dynamic_cast<CharacterAnimatorController*>(character->CharacterAnimatorController()))
      animator->ApplyTeam(team);
  }
}

bool LevelCrowdController::Contains(const RunningCharacter* character) const {
  if (!character) return false;
  for (const engine::Ref<RunningCharacter>& member : _currentCharacters)
    if (member.Get() == character) return true;
  return false;
}

void LevelCrowdController::RecruitCharacter(RunningCharacter* character, bool isInitialize) {
  if (!character) {
    engine::ComponentLog::Warning(*this, "was asked to recruit nobody");
    return;
  }
  // The member and its subscriptions are both appended at the end, so they share one index, which
  // UnRecruitCharacter relies on.
  _currentCharacters.emplace_back(character);
  MemberSubscriptions subscriptions;
  // The handler holds a Ref and tests it before use, rather than keeping the raw pointer.
  const engine::Ref<RunningCharacter> member(character);
  subscriptions.killed = character->OnCharacterKilled.SubscribeScoped(this, [this, member](RunningCharacter*) {
    if (member) CharacterOnOnCharacterKilled(member.Get());
  });
  subscriptions.recruit = character->OnRecruitNewCharacter.SubscribeScoped(
      this, [this](RunningCharacter* other) { CharacterOnOnRecruitNewCharacter(other); });
  _memberSubscriptions.push_back(std::move(subscriptions));

  character->SetCharacterTeam(CharacterTeam::Player);
  RecalculateCameraOffset();
  // The start crowd joins silently: the haptic, the sound and the recruit event are for runners
  // won during play.
  if (isInitialize) return;
  engine::Haptics::Impact(_recruitImpactFeedback);
  if (!_recruitSounds.empty())
    if (SoundManager* sounds = SoundManager::Instance())
      sounds->PlaySfx(_recruitSounds[engine::Random::Range(0, static_cast<int>(_recruitSounds.size()))],
                      PlaybackSettings(false, 1.f));
  TryInvokeRecruitEvent();
}

bool LevelCrowdController::TryInvokeRecruitEvent() {
  // Recruits that come while the timer runs raise nothing and are not made up for later. With a
  // delay of 1, recruits at 0, 0.4 and 1.2 raise the event at 0 and 1.2.
  if (_recruitEventTimer && _recruitEventTimer->IsRunning()) return false;
  _recruitEventTimer = std::make_unique<CustomUpdate::Timer>(_delayBetweenRecruitEvents);
  _recruitEventTimer->Start();
  LevelsManager::Instance()->InvokeGameInfo(GameInfoType::Recruit);
  return true;
}

void LevelCrowdController::UnRecruitCharacter(RunningCharacter* character, bool shouldChangeTeam) {
  size_t index = 0;
  while (index < _currentCharacters.size() && _currentCharacters[index].Get() != character) ++index;
  // The search ends at the list size when the runner is not a member. This also makes a second
  // removal of the same runner harmless to the lists.
  if (!character || index == _currentCharacters.size()) return;

  _currentCharacters.erase(_currentCharacters.begin() + static_cast<std::ptrdiff_t>(index));
  // Dropping the member's handles unsubscribes from it.
  _memberSubscriptions.erase(_memberSubscriptions.begin() + static_cast<std::ptrdiff_t>(index));

  RecalculateCameraOffset();
  if (shouldChangeTeam) character->SetCharacterTeam(CharacterTeam::None);
  // Raised last, so listeners find the list, the camera offset and the runner's team already
  // updated.
  if (_currentCharacters.empty()) OnCrowdEmptied.Invoke();
}

void LevelCrowdController::CharacterOnOnCharacterKilled(RunningCharacter* character) {
  UnRecruitCharacter(character, true);
}

void LevelCrowdController::CharacterOnOnRecruitNewCharacter(RunningCharacter* character) {
  // Two members can touch the same runner; the second report is dropped here, which keeps the
  // runner from being listed twice.
  if (!character || Contains(character)) return;
  RecruitCharacter(character, false);
}

void LevelCrowdController::RecalculateCameraOffset() {
  // Computed from the full count on each join and leave, so no error builds up: 20 members at 0.1
  // each give 2.
  _cameraOffset = _cameraOffsetPerCharacter * static_cast<float>(_currentCharacters.size());
  // The camera pulls back as the crowd grows.
  if (_level)
    if (::CameraController* camera = _level->CameraController()) camera->SetAdditionalPositionOffset(_cameraOffset);
}

// Averages the positions of the members that still exist. With none left, the control point stays
// with the follow character if there is one, and otherwise stays where it is. The event goes out
// even without a control point.
void LevelCrowdController::RecalculateCharactersCenter() {
  if (engine::Transform* controlPoint = _controlPoint.Get()) {
    engine::Vector3 sum(0.f);
    int count = 0;
    for (const engine::Ref<RunningCharacter>& member : _currentCharacters) {
      if (!member) continue;
      sum += member->transform()->Position();
      ++count;
    }
    if (count > 0) controlPoint->SetPosition(sum / static_cast<float>(count));
    else if (RunningCharacter* follow = _currentFollowCharacter.Get()) controlPoint->SetPosition(follow->transform()->Position());
  }
  OnCrowdMoving.Invoke();
}

// Picks the member closest to the crowd's mean x; height and distance along the track do not
// count. With members at x 0, 1 and 5 the mean is 2, the distances are 2, 1 and 3, and the one at
// 1 is chosen. Recruiting does not repeat the choice.
void LevelCrowdController::FindNearestCharacter() {
  // Cleared before the search, so an empty crowd ends with no follow character and no leftover
  // subscription.
  _followKilledSubscription.Reset();
  _currentFollowCharacter.Reset();

  float meanX = 0.f;
  int count = 0;
  for (const engine::Ref<RunningCharacter>& member : _currentCharacters) {
    if (!member) continue;
    meanX += member->transform()->Position().x;
    ++count;
  }
  if (count == 0) return;
  meanX /= static_cast<float>(count);

  RunningCharacter* nearest = nullptr;
  float nearestDistance = 0.f;
  for (const engine::Ref<RunningCharacter>& member : _currentCharacters) {
    if (!member) continue;
    const float distance = std::fabs(member->transform()->Position().x - meanX);
    // Strictly closer only: the first in list order wins a tie.
    if (!nearest || distance < nearestDistance) {
      nearest = member.Get();
      nearestDistance = distance;
    }
  }
  _currentFollowCharacter = nearest;
  _followKilledSubscription = nearest->OnCharacterKilled.SubscribeScoped(
      this, [this](RunningCharacter* character) { FollowCharacterOnOnCharacterKilled(character); });
}

void LevelCrowdController::FollowCharacterOnOnCharacterKilled(RunningCharacter* character) {
  // The crowd removed the dead member first (it subscribed when the member joined), so the
  // choice is among the survivors.
  FindNearestCharacter();
}

// Looks at the first slot only; an empty slot or a character without a health component counts as
// not alive.
bool LevelCrowdController::IsAliveStartCharacter() const {
  if (_startCharacters.empty()) {
    engine::ComponentLog::Error(*this, "has no start characters");
    return false;
  }
  RunningCharacter* first = _startCharacters.front().Get();
  if (!first) return false;
  ICharacterHealth* health = first->HealthComponent();
  return health && health->IsAlive();
}

void LevelCrowdController::RefreshDefaultMovingSpeed() {
  _defaultMovingSpeed = IdleController::Instance()->GetIdleInfo(IdleTypes::Speed).modificator;
  // Goes through the boost check, so a new default does not slow a crowd that is boosted.
  RefreshCurrentMovingSpeed();
}

void LevelCrowdController::RefreshCurrentMovingSpeed() {
  _currentMoveSpeed = _isAutoRun ? _boostMovingSpeed : _defaultMovingSpeed;
}

void LevelCrowdController::SwitchBoostActivity(bool isActive) {
  const ChartacterCollisionState state = isActive ? ChartacterCollisionState::Tank : ChartacterCollisionState::Default;
  for (const engine::Ref<RunningCharacter>& member : _currentCharacters)
    if (member) member->SetCharacterCollision(state);
  _isAutoRun = isActive;
  _currentMoveSpeed = isActive ? _boostMovingSpeed : _defaultMovingSpeed;
  // With a finger down the next drag sets the movement anyway. Without one, members stop here, and
  // a boosted crowd is set going again by FixedUpdate.
  if (!IsDragging()) StopCharacters();
}

void LevelCrowdController::StopCharacters() {
  for (const engine::Ref<RunningCharacter>& member : _currentCharacters)
    if (member)
      if (CharacterMovingController* moving = member->CharacterMovingController()) moving->Stop();
}

bool LevelCrowdController::IsDragging() const {
  const InputReaderBase* reader = _crowdInputReader.Get();
  return reader && reader->IsDrag();
}

void LevelCrowdController::SwitchCrowdMoveInputActivity(bool isActive) {
  InputReaderBase* reader = _crowdInputReader.Get();
  if (!reader) {
    if (isActive) engine::ComponentLog::Warning(*this, "has no input reader; drags are not read");
    return;
  }
  // Dropping the old handles first means that switching on twice does not leave two drag handlers,
  // which would move the crowd twice per step.
  _dragSubscription.Reset();
  _pointerUpSubscription.Reset();
  if (!isActive) {
    // This also ends a running drag, so IsDragging turns false and FixedUpdate takes over.
    reader->Dispose();
    return;
  }
  reader->Initialize();
  _dragSubscription =
      reader->OnDrag.SubscribeScoped(this, [this](const DragInfo& info) { CrowdInputReaderOnOnDrag(info); });
  _pointerUpSubscription =
      reader->OnPointerUpEvent.SubscribeScoped(this, [this] { CrowdInputReaderOnOnPointerUpEvent(); });
}

void LevelCrowdController::CrowdInputReaderOnOnDrag(const DragInfo& info) {
  // Drags are ignored while the crowd is empty.
  if (!_currentCharacters.empty()) MoveCrowd(info);
}

void LevelCrowdController::CrowdInputReaderOnOnPointerUpEvent() {
  // A boosted crowd keeps running on its own.
  if (!_isAutoRun) StopCharacters();
}

// Builds one velocity and one facing from the drag and hands them to each member, so the crowd
// moves as a block. With a step of 0.02, a speed of 8 gives a forward part of 0.16, and an offset
// of 80 at a side speed of 0.1 gives a sideways part of 0.16 as well.
void LevelCrowdController::MoveCrowd(const DragInfo& info) {
  const float dt = engine::Time::FixedDeltaTime();
  if (engine::Transform* controlPoint = _controlPoint.Get())
    controlPoint->SetForward(engine::Vector3(info.Direction.x, 0.f, 1.f));

  // Multiplied by the step and then used as a body velocity: the speeds are tuned for that.
  const engine::Vector3 v(SideStepWithinTrack(info.Offset.x * _sideSpeed * dt, dt), 0.f, _currentMoveSpeed * dt);
  const bool still = std::fabs(v.x) <= StillThreshold && std::fabs(v.y) <= StillThreshold &&
                     std::fabs(v.z) <= StillThreshold;

  engine::Vector3 forward(0.f, 0.f, 1.f);
  if (!still) {
    const engine::Vector3 direction = engine::math::Normalized(v);
    // The absolute value keeps the lower bound below the upper one even if a negative bound was
    // authored.
    const float bound = std::fabs(_moveSettings.XForwardBounds);
    // Equal sideways and forward parts give a direction of about 0.71 each; a bound of 0.5 cuts x
    // to 0.5 and leaves z, so the facing turns less than the movement does.
    forward.x = engine::math::Clamp(direction.x, -bound, bound);
    forward.y = engine::math::Normalized(_currentVelocity).y;
    forward.z = direction.z;
  }

  // Only the forward part is smoothed; the sideways part follows the finger at once.
  const float acceleration = still ? _moveSettings.StopAcceleration : _moveSettings.MovingAcceleration;
  // With an acceleration of 4 and a step of 0.02 the forward part changes by at most 0.08 per
  // step, so going from 0 to 0.16 takes two steps.
  _currentVelocity.z = engine::math::MoveTowards(_currentVelocity.z, v.z, acceleration * dt);
  _currentVelocity.x = v.x;
  _currentVelocity.y = v.y;

  const MoveInfo moveInfo{_currentVelocity, forward, still};
  for (const engine::Ref<RunningCharacter>& member : _currentCharacters)
    if (member)
      if (CharacterMovingController* moving = member->CharacterMovingController()) moving->Move(moveInfo);
}

// Limits the side speed to what the member nearest the edge can still cover in one step. With a
// limit of 3 and members at x 1 and 2.9, moving right leaves 0.1 of room; at a step of 0.02 that
// allows at most 5, so 6 becomes 5 for everyone.
float LevelCrowdController::SideStepWithinTrack(float sideVelocity, float dt) const {
  // Each member is also held on the track on its own; stopping only the ones at the edge
  // while the rest kept sliding would press the crowd into single file along the edge.
  if (!_level || sideVelocity == 0.f || !(dt > 0.f)) return sideVelocity;
  const float limit = _level->MaxSideOffset();
  // A negative or NaN limit means no limit.
  if (!(limit >= 0.f)) return sideVelocity;
  float room = std::numeric_limits<float>::infinity();
  for (const engine::Ref<RunningCharacter>& member : _currentCharacters) {
    if (!member) continue;
    const float x = member->transform()->Position().x;
    // Room is measured toward the side of travel only, so a crowd at the right edge can still move
    // left.
    room = std::min(room, sideVelocity > 0.f ? limit - x : limit + x);
  }
  // Still infinite when no member exists, so there is nobody to hold back.
  if (room == std::numeric_limits<float>::infinity()) return sideVelocity;
  // A member already past the edge has negative room. Raising it to 0 stops the side step and
  // keeps the lower bound of the clamp from exceeding the upper one.
  const float most = std::max(room, 0.f) / dt;
  return std::clamp(sideVelocity, -most, most);
}

void LevelCrowdController::FixedUpdate() {
  // While the finger is down the drag handler moves the crowd.
  if (IsDragging()) return;
  if (_isAutoRun) {
    // A default drag has no sideways part to add, so a boosted crowd heads straight on through the
    // same smoothing and limits as a dragged one.
    MoveCrowd(DragInfo{});
    return;
  }
  // With neither finger nor boost, members get a stop order in each physics step. _currentVelocity
  // is not touched, so the next drag smooths on from its last value.
  for (const engine::Ref<RunningCharacter>& member : _currentCharacters)
    if (member)
      if (CharacterMovingController* moving = member->CharacterMovingController()) moving->Move(MoveInfo::Stop());
}

// Runs per frame, while the members are moved in physics steps, so the control point is placed
// from their latest positions each time.
void LevelCrowdController::Update() { RecalculateCharactersCenter(); }
