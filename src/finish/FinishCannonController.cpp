/*
 * Runs the cannon finish from the first runner's arrival to the end of the level. Runners jump in
 * along a curve and are counted by the cannon; once loading is complete, a delay, a camera switch
 * and the targeting screen lead to Shoot. The cannon calls back at the blast, which shows the
 * flighter, and the flighter's finish event brings the bonus value that ends the level. Three
 * one-way flags, _isLoadingFinished, _isShot and _isLanded, keep these stages from running twice.
 * If the cannon or flighter is missing, the level is won without a shot.
 */
#include "finish/FinishCannonController.h"

#include "audio/SoundManager.h"
#include "characters/CharacterAnimatorController.h"
#include "characters/CharacterMovingController.h"
#include "characters/RunningCharacter.h"
#include "core/DelayManager.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsUtils.h"
#include "finish/CannonFlighterCharacter.h"
#include "finish/CannonFlighterFuelController.h"
#include "finish/FinishCannon.h"
#include "levels/CameraController.h"
#include "levels/LevelBase.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/OwnedCallback.h"
#include "ui/CannonFlighterScreen.h"
#include "ui/CannonFlighterScreenShowInfo.h"
#include "ui/CannonTargetingScreen.h"
#include "ui/CannonTargetingScreenShowInfo.h"
#include "ui/ScreensManager.h"
#include "utils/BezierUtils.h"
#include "utils/ListUtills.h"
#include "platform/haptics/Haptics.h"
#include "core/HapticImpactType.h"

::FinishCannon* FinishCannonController::FinishCannon() const { return _finishCannon.Get(); }
CannonFlighterCharacter* FinishCannonController::Flighter() const { return _flighter.Get(); }
bool FinishCannonController::IsPlayable() const { return _finishCannon && _flighter; }

void FinishCannonController::Reflect(engine::Visitor& v) {
  FinishControllerBase::Reflect(v);
  v("_finishCannon", _finishCannon);
  v("_bezierJumpData", _bezierJumpData);
  v("_jumpTime", _jumpTime);
  v("_targetingCameraTarget", _targetingCameraTarget);
  v("_fillCameraTarget", _fillCameraTarget);
  v("_delayToClose", _delayToClose);
  v("_fillCameraType", _fillCameraType);
  v("_targetingCameraType", _targetingCameraType);
  v("_flighterCameraType", _flighterCameraType);
  v("_flighterFinishCameraType", _flighterFinishCameraType);
  v("_characterEntrySounds", _characterEntrySounds);
  v("_flighter", _flighter);
  v("_landingTemplate", _landingTemplate);
  v("_characterEntryEffect", _characterEntryEffect);
  v("_characterEntryImpact", _characterEntryImpact);
  v("_targetingTapImpact", _targetingTapImpact);
  v("_finishFlighterForce", _finishFlighterForce);
  v("_landingSound", _landingSound);
}

void FinishCannonController::Initialize() {
  FinishControllerBase::Initialize();
  if (!IsPlayable()) {
    engine::ComponentLog::Error(*this, std::string("has no ") + (_finishCannon ? "flighter (_flighter)" : "cannon (_finishCannon)") +
                                           " in level '" + (Level() ? Level()->LevelName() : std::string("?")) +
                                           "'; the level ends as a plain finish");
    return;
  }
  // The flighter stays inactive while the cannon loads; FlighterLaunched activates it at the
  // blast.
  if (CannonFlighterCharacter* flighter = _flighter.Get()) {
    flighter->SwitchCharacterAvailability(false, CharacterActivityType::Move);
    flighter->gameObject()->SetActive(false);
  }
}

void FinishCannonController::Dispose() {
  // Dropped first, so a flight that ends during teardown can't finish the level.
  _finishFlightSubscription.Reset();
  FinishControllerBase::Dispose();
  // Shoot is what initializes the flighter, so a level left before the shot has nothing to dispose
  // here.
  if (_isFlighterInitialized)
    if (CannonFlighterCharacter* flighter = _flighter.Get()) flighter->Dispose();
}

// Moves the camera to a target and a named setting. Without a camera or a known setting,
// onSwitched runs at once, before this returns, so callers must have their state ready beforehand.
// A null target keeps the current one, and a target is applied even when the setting is unknown.
void FinishCannonController::SwitchCamera(engine::Transform* target, const std::string& type,
                                          std::function<void()> onSwitched) {
  ::CameraController* camera = Level() ? Level()->CameraController() : nullptr;
  if (!camera) {
    if (onSwitched) onSwitched();
    return;
  }
  if (target) camera->SetCurrentTarget(target);
  // An unknown camera type never calls back; the mode must not wait on it.
  if (!camera->HasCameraInfo(type)) {
    engine::ComponentLog::Warning(*this, "the camera has no setting '" + type + "'");
    if (onSwitched) onSwitched();
    return;
  }
  camera->SetNewCameraInfo(type, std::move(onSwitched));
}

void FinishCannonController::CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) {
  FinishControllerBase::CurrentLevelOnOnCharacterFinished(character, finishedCount);
  // The expected count grows with each finisher, so it can match the entered count while others
  // are still on their way: one finished and one entered already compares equal. TryFinishLoading
  // therefore checks more than IsCompleted.
  if (::FinishCannon* cannon = _finishCannon.Get()) cannon->TryOpen(finishedCount);
}

void FinishCannonController::OnLastFinishedCharacter() {
  FinishControllerBase::OnLastFinishedCharacter();
  SwitchCamera(_fillCameraTarget.Get(), _fillCameraType);
}

void FinishCannonController::OnCharacterFinishMovePath(RunningCharacter* character) {
  if (!character) return;
  CharacterMovingController* moving = character->CharacterMovingController();
  const engine::Transform* p2 = _bezierJumpData.Point2.Get();
  const engine::Transform* p3 = _bezierJumpData.Point3.Get();
  // A runner that can't jump is counted as entered at once, so loading doesn't stall on it.
  if (!IsPlayable() || !moving || !p2 || !p3) {
    CharacterEnteredCannon(character);
    return;
  }
  const engine::Vector3 from = character->transform()->Position();
  // The curve's middle point lies halfway in x and z between the runner and the move template's
  // Point3; only its height comes from Point2. For x values 0 and 4 the middle is at 2.
  engine::Vector3 middle = (from + MoveTemplate().Point3) * 0.5f;
  middle.y = p2->Position().y;
  if (auto* animator = dynamic_cast<CharacterAnimatorController*>(character->CharacterAnimatorController()))
    animator->SetJump(true);
  const std::vector<engine::Vector3> points =
      BezierUtils::GetBezierPoints(from, middle, p3->Position(), _bezierJumpData.Amount, 1.1f);
  // The callback runs after the jump, so the runner is held by a Ref and fetched again then.
  // CharacterEnteredCannon accepts null and still counts the entry.
  engine::Ref<RunningCharacter> runner(character);
  moving->MovePath(
      points, _jumpTime,
      engine::OwnedCallback(this, [this, runner] { CharacterEnteredCannon(runner.Get()); }),
      0.f, engine::Ease::Linear, true);
}

void FinishCannonController::CharacterEnteredCannon(RunningCharacter* character) {
  // Must come before TryFinishLoading below, which compares the count raised here with the
  // expected one.
  if (::FinishCannon* cannon = _finishCannon.Get()) cannon->AddProgress();
  if (character) {
    if (auto* animator = dynamic_cast<CharacterAnimatorController*>(character->CharacterAnimatorController()))
      animator->SetJump(false);
    character->HideCharacter(true);
  }
  if (EffectSpawner* effect = _characterEntryEffect.Get()) EffectsUtils::Spawn(effect);
  engine::Haptics::Impact(_characterEntryImpact);
  if (!_characterEntrySounds.empty())
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(ListUtills::GetRandomElement(_characterEntrySounds));
  TryFinishLoading();
}

void FinishCannonController::OnLastCharacterFinishMove() {
  FinishControllerBase::OnLastCharacterFinishMove();
  // Without a cannon nothing is loaded: the level is won as a plain finish.
  if (!IsPlayable() && Level() && !_isLanded) {
    // FlighterOnFinishFlight checks and sets the same flag, so only one of the two paths finishes
    // the level. This one sets no coins multiplier.
    _isLanded = true;
    Level()->FinishLevel(true, true);
  }
}

void FinishCannonController::TryFinishLoading() {
  ::FinishCannon* cannon = _finishCannon.Get();
  // Tried again after each entry and passes once the crowd is emptied, the counts match and no run
  // characters are left.
  if (_isLoadingFinished || !cannon || !IsCrowdEmptied() || !cannon->IsCompleted() || RunCharactersCount() > 0) return;
  if (!IsPlayable()) return;
  // Set before the delay, so another entry during the wait can't schedule a second closing.
  _isLoadingFinished = true;
  DelayManager::Instance()->ExecuteInTime(this, _delayToClose, [this] {
    if (::FinishCannon* loaded = _finishCannon.Get()) loaded->Close();
    // Closing and the camera move start together, but the targeting screen waits for the camera.
    SwitchCamera(_targetingCameraTarget.Get(), _targetingCameraType,
                 engine::OwnedCallback(this, [this] { ShowTargeting(); }));
  });
}

void FinishCannonController::ShowTargeting() {
  auto info = std::make_shared<CannonTargetingScreenShowInfo>();
  info->CompleteCallback = engine::OwnedCallback(this, [this](float power) { Shoot(power); });
  if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowScreen<CannonTargetingScreen>(info);
}

void FinishCannonController::Shoot(float shootMultiplier) {
  ::FinishCannon* cannon = _finishCannon.Get();
  CannonFlighterCharacter* flighter = _flighter.Get();
  // A second power reading is ignored, so the flighter is initialized and fired once.
  if (_isShot || !cannon || !flighter) return;
  _isShot = true;
  engine::Haptics::Impact(_targetingTapImpact);
  if (ScreensManager* screens = ScreensManager::Instance()) screens->HideScreen<CannonTargetingScreen>();
  flighter->Initialize();
  _isFlighterInitialized = true;
  // Fuel is the gauge's height at this moment: 12 runners at 0.05 each fill it to 0.6, so a bigger
  // crowd means more fuel.
  if (CannonFlighterFuelController* fuel = flighter->CannonFlighterFuelController())
    fuel->SetCurrentFuelLevel(cannon->ProgressValue());
  // Subscribed before the cannon fires, because a cannon without an animator fires inside the
  // Shoot call below.
  _finishFlightSubscription =
      flighter->OnFinishFlight.SubscribeScoped(this, [this](float value) { FlighterOnFinishFlight(value); });
  cannon->Shoot(flighter, shootMultiplier, engine::OwnedCallback(this, [this] { FlighterLaunched(); }));
}

// Called by the cannon just before it adds the force, so the flighter is already active when it is
// pushed.
void FinishCannonController::FlighterLaunched() {
  CannonFlighterCharacter* flighter = _flighter.Get();
  if (!flighter) return;
  flighter->gameObject()->SetActive(true);
  engine::Ref<CannonFlighterCharacter> shown(flighter);
  SwitchCamera(flighter->CenterPoint(), _flighterCameraType, engine::OwnedCallback(this, [this, shown] {
    // The flight may end while the camera is still switching. Opening the screen then would leave
    // it up, since the landing has already hidden it.
    if (!shown || _isLanded) return;
    auto info = std::make_shared<CannonFlighterScreenShowInfo>();
    info->Character = shown;
    if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowScreen<CannonFlighterScreen>(info);
  }));
}

void FinishCannonController::FlighterOnFinishFlight(float bonusValue) {
  if (_isLanded) return;
  _isLanded = true;
  _finishFlightSubscription.Reset();
  if (ScreensManager* screens = ScreensManager::Instance()) screens->HideScreen<CannonFlighterScreen>();
  CannonFlighterCharacter* flighter = _flighter.Get();
  // The camera's last target is the flighter itself, or the landing object when one is spawned.
  // That object takes the flighter's position but no rotation, so it stands upright however the
  // flighter came down.
  engine::Transform* landing = flighter ? flighter->transform() : transform();
  if (engine::GameObject* templ = _landingTemplate.Get()) {
    if (engine::GameObject* spawned = engine::Object::Instantiate(templ, transform())) {
      spawned->transform()->SetPosition(landing->Position());
      spawned->transform()->SetRotation(glm::identity<engine::Quaternion>());
      landing = spawned->transform();
    }
  }
  // Pushed after the landing position is taken, so the impulse doesn't shift the spawned object.
  if (flighter)
    if (engine::Rigidbody* body = flighter->CharacterMovingController() ? flighter->CharacterMovingController()->MovingRigidbody() : nullptr)
      body->AddForce(_finishFlighterForce, engine::ForceMode::Impulse);
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_landingSound);
  SwitchCamera(landing, _flighterFinishCameraType);
  if (LevelBase* level = Level()) {
    // The multiplier is set before the level finishes, so it is in place when the win is handled.
    // Neither waits for the camera switch above.
    level->SetCoinsMultiplier(bonusValue);
    level->FinishLevel(true, true);
  }
}
