/*
 * Sends finishers reported by the level along a curve, as a timed walk or jump, and signals when
 * the last one is received and when the last one arrives. A finisher passes through
 * CurrentLevelOnOnCharacterFinished and StartMove to the moving controller, whose callback leads
 * to CharacterFinishedMove; derived modes hook into the virtual steps between. Two shared values
 * decide the end: the number of runners under way and the flag set once the crowd has emptied.
 */
#include "finish/FinishControllerBase.h"

#include <cmath>

#include "audio/AudioSourceUnit.h"
#include "audio/SoundManager.h"
#include "characters/CharacterActivityType.h"
#include "characters/CharacterAnimationEventsHandler.h"
#include "characters/CharacterAnimatorController.h"
#include "characters/CharacterMovingController.h"
#include "characters/LevelCrowdController.h"
#include "characters/RunningCharacter.h"
#include "finish/BonusControllerBase.h"
#include "levels/LevelBase.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/OwnedCallback.h"
#include "utils/BezierUtils.h"
#include "utils/RendererUtils.h"

LevelBase* FinishControllerBase::Level() const { return _level.Get(); }
BonusControllerBase* FinishControllerBase::FinishBonusController() const { return _finishBonusController.Get(); }

namespace {
// Share of its jump curve a jumping runner covers.
constexpr float JumpMovePercentage = 0.8f;
}  // namespace

// The wrapper holds a reference, so what a visitor writes to Min and Max lands in the caller's
// range even though the wrapper itself is a local.
void FinishControllerBase::VisitRange(engine::Visitor& v, const char* name, MinMaxFloat& range) {
  MinMaxFields fields{range};
  v(name, fields);
}

void FinishControllerBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_level", _level);
  v("_finishBonusController", _finishBonusController);
  v("_fogConfiguration", _fogConfiguration);
  v("_fogChangeDuration", _fogChangeDuration);
  v("_shouldMove", _shouldMove);
  v("_bezierMoveData", _bezierMoveData);
  v("_moveBezierPercentage", _moveBezierPercentage);
  VisitRange(v, "_moveTime", _moveTime);
  v("_characterRunSound", _characterRunSound);
  VisitRange(v, "_moveXOffset", _moveXOffset);
  v("_jumpChance", _jumpChance);
  VisitRange(v, "_jumpHeight", _jumpHeight);
  VisitRange(v, "_moveTimeInJump", _moveTimeInJump);
}

void FinishControllerBase::Initialize() {
  if (!_level) {
    engine::ComponentLog::Error(*this, "has no level; it cannot receive finishers");
    return;
  }
  _finishedSubscription = _level->OnCharacterFinished.SubscribeScoped(
      this, [this](RunningCharacter* character, int finishedCount) {
        CurrentLevelOnOnCharacterFinished(character, finishedCount);
      });
  // Without a crowd _isCrowdEmptied stays false: finishers still walk, but neither of the two
  // last-runner hooks is called.
  if (LevelCrowdController* crowd = _level->CrowdController()) {
    _crowdEmptiedSubscription = crowd->OnCrowdEmptied.SubscribeScoped(this, [this] { CrowdControllerOnOnCrowdEmptied(); });
  } else {
    engine::ComponentLog::Warning(*this, "the level has no crowd, so the finish never ends");
  }
  if (BonusControllerBase* bonus = _finishBonusController.Get()) bonus->Initialize();
}

void FinishControllerBase::Dispose() {
  _finishedSubscription.Reset();
  _crowdEmptiedSubscription.Reset();
  if (BonusControllerBase* bonus = _finishBonusController.Get()) bonus->Dispose();
  // A level that ends while runners still walk must not leave their run loop playing into
  // the next level.
  StopRunSound();
}

void FinishControllerBase::CrowdControllerOnOnCrowdEmptied() { _isCrowdEmptied = true; }

bool FinishControllerBase::CanFinishedCharacterJump() const {
  // Random::Value includes 1, so a certain jump is tested apart.
  return _jumpChance >= 1.f || engine::Random::Value() < _jumpChance;
}

void FinishControllerBase::CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) {
  (void)finishedCount;
  if (!character) return;
  // A null finisher has been dropped uncounted. The count must rise before StartMove, because a
  // runner without a moving controller arrives inside that call and arrival hooks may read the
  // count.
  ++_finishedCharactersCount;
  character->SwitchCharacterAvailability(false, CharacterActivityType::Move);
  if (_shouldMove) StartMove(character);
  // The level removes each finisher from the crowd first, so the last one arrives here with
  // the crowd already reported empty.
  if (_isCrowdEmptied) OnLastFinishedCharacter();
}

void FinishControllerBase::StartMove(RunningCharacter* character) {
  // One run loop for the whole walk: a runner that starts walking after the others arrived
  // (a late recruit) keeps the loop that is already playing.
  if (_runCharactersCount++ == 0 && !(_runSound && _runSound->IsPlaying()))
    if (SoundManager* sounds = SoundManager::Instance())
      if ((_runSound = sounds->PlaySfx(_characterRunSound, PlaybackSettings::DefaultLoop())))
        _runSoundSerial = _runSound->PlaySerial();
  MoveDataInfo info;
  if (CanFinishedCharacterJump()) {
    info.Data = SetupAsLine(_bezierMoveData.Info(), character, 0.f);
    // With no sideways offset Point2 is the middle of a level line, so this lifts it from the
    // runner's own height: a runner at y 1 with a jump height of 2 gets a middle point at y 3.
    info.Data.Point2.y += _jumpHeight.RandomValue();
    info.Time = _moveTimeInJump.RandomValue();
    info.MovePercentage = JumpMovePercentage;
    if (auto* animator = dynamic_cast<CharacterAnimatorController*>(character->CharacterAnimatorController()))
      animator->SetJump(true);
  } else {
    info = SetupDefaultMoveInfo(character);
  }
  // Applies to jumpers and walkers alike, and is a mode's last chance to change the curve before
  // it is cut into points.
  info = RefreshCharacterMoveInfo(info);

  CharacterMovingController* moving = character->CharacterMovingController();
  if (!moving) {
    engine::ComponentLog::Warning(*this, "runner '" + character->Name() +
                                  "' has no moving controller; it arrives where it stands");
    // Arriving at once keeps the walker count balanced; otherwise the increment above would never
    // be undone and the last arrival would not be signalled.
    CharacterFinishedMove(character);
    return;
  }
  const std::vector<engine::Vector3> points = BezierUtils::GetBezierPoints(info.Data, info.MovePercentage);
  moving->MovePath(points, info.Time,
                   engine::OwnedCallback(this, [this, runner = engine::Ref<RunningCharacter>(character)] {
                     CharacterFinishedMove(runner.Get());
                   }));
}

// The count drops before the hook, so overrides see only the runners still under way. Zero alone
// does not end the walk: the first runner may arrive before the second one finishes, and the crowd
// flag tells that pause from the real end.
void FinishControllerBase::CharacterFinishedMove(RunningCharacter* character) {
  --_runCharactersCount;
  OnCharacterFinishMovePath(character);
  if (_runCharactersCount == 0 && _isCrowdEmptied) OnLastCharacterFinishMove();
}

FinishControllerBase::MoveDataInfo FinishControllerBase::SetupDefaultMoveInfo(RunningCharacter* character) {
  MoveDataInfo info;
  info.Data = SetupAsLine(_bezierMoveData.Info(), character, _moveXOffset.RandomValue());
  info.Time = _moveTime.RandomValue();
  info.MovePercentage = _moveBezierPercentage;
  return info;
}

// A null character starts from the template's own Point1. Example: a runner at (0, 0, 0), a
// template end at (0, 5, 10) and xOffset 2 give Point3 (0, 0, 10) and middle (0, 0, 5); side is
// (-1, 0, 0), dot is 0 and sign is 1, so Point2 becomes (-2, 0, 5).
BezierDataInfo FinishControllerBase::SetupAsLine(const BezierDataInfo& data, const RunningCharacter* character,
                                                  float xOffset) {
  BezierDataInfo line = data;
  const engine::Vector3 from = character ? character->transform()->Position() : data.Point1;
  line.Point1 = from;
  line.Point3 = engine::Vector3(data.Point3.x, from.y, data.Point3.z);
  const engine::Vector3 middle = (line.Point1 + line.Point3) * 0.5f;
  if (std::abs(xOffset) < 1e-6f) {
    line.Point2 = middle;
    return line;
  }
  const engine::Vector3 along = line.Point3 - line.Point1;
  engine::Vector3 side = glm::cross(along, engine::Vector3(0.f, 1.f, 0.f));
  const float sideLength = glm::length(side);
  // A target straight above or below the runner has no sideways direction.
  side = sideLength > 1e-6f ? side / sideLength : engine::Vector3(0.f);
  const float dot = glm::dot(side, middle - line.Point1);
  const float sign = dot < 0.f ? -1.f : 1.f;
  line.Point2 = middle + side * (sign * xOffset);
  line.Point2.y = from.y;
  return line;
}

void FinishControllerBase::OnLastFinishedCharacter() { RendererUtils::Apply(_fogConfiguration, _fogChangeDuration); }

// An override that leaves out this base call keeps the run loop playing until Dispose.
void FinishControllerBase::OnLastCharacterFinishMove() { StopRunSound(); }

// Reached from both the last arrival and Dispose; clearing the reference first makes a second call
// do nothing.
void FinishControllerBase::StopRunSound() {
  AudioSourceUnit* unit = _runSound.Get();
  _runSound = nullptr;
  // The unit may have been handed to another sound since; only the run loop is stopped.
  if (unit && unit->IsPlaying() && unit->PlaySerial() == _runSoundSerial)
    if (SoundManager* sounds = SoundManager::Instance()) sounds->StopSfx(unit);
}
