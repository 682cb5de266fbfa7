#pragma once
// The cannon finish: finished runners walk to the cannon and jump into it one by one, each
// filling its gauge; once all are in it closes, the player stops the swinging power meter
// and the cannon fires one flighter whose fuel is the gauge. Where the flighter lands on
// the bonus track gives the coins multiplier. Always a win.
#include <string>
#include <vector>

#include "core/HapticImpactType.h"
#include "core/Subscription.h"
#include "finish/FinishControllerBase.h"
#include "utils/BezierData.h"

class CannonFlighterCharacter;
class EffectSpawner;
class FinishCannon;

class FinishCannonController : public FinishControllerBase {
  ENGINE_TYPE(FinishCannonController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize() override;
  void Dispose() override;

  void CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) override;
  // The power meter's answer (0..1): the shot.
  void Shoot(float shootMultiplier);

  ::FinishCannon* FinishCannon() const;
  CannonFlighterCharacter* Flighter() const;
  bool IsShot() const { return _isShot; }
  bool IsLanded() const { return _isLanded; }
  // The cannon and the flighter are there: the mode can play.
  bool IsPlayable() const;

 protected:
  void OnLastFinishedCharacter() override;
  void OnCharacterFinishMovePath(RunningCharacter* character) override;
  void OnLastCharacterFinishMove() override;

 private:
  void CharacterEnteredCannon(RunningCharacter* character);
  void TryFinishLoading();
  void ShowTargeting();
  void FlighterLaunched();
  void FlighterOnFinishFlight(float bonusValue);
  void SwitchCamera(engine::Transform* target, const std::string& type, std::function<void()> onSwitched = {});

  engine::Ref<::FinishCannon> _finishCannon;
  BezierData _bezierJumpData;
  float _jumpTime = 0.6f;
  engine::Ref<engine::Transform> _targetingCameraTarget;
  engine::Ref<engine::Transform> _fillCameraTarget;
  float _delayToClose = 0.5f;
  std::string _fillCameraType;
  std::string _targetingCameraType;
  std::string _flighterCameraType;
  std::string _flighterFinishCameraType;
  std::vector<std::string> _characterEntrySounds;
  engine::Ref<CannonFlighterCharacter> _flighter;
  engine::Ref<engine::GameObject> _landingTemplate;
  engine::Ref<EffectSpawner> _characterEntryEffect;
  // Haptic impact kinds (Light 0 ... None 7), numbers until the haptics service brings its type.
  HapticImpactType _characterEntryImpact = HapticImpactType::Light;
  HapticImpactType _targetingTapImpact = HapticImpactType::Medium;
  engine::Vector3 _finishFlighterForce{0.f};
  std::string _landingSound;

  bool _isLoadingFinished = false;
  bool _isShot = false;
  bool _isLanded = false;
  bool _isFlighterInitialized = false;
  Subscription _finishFlightSubscription;
};
