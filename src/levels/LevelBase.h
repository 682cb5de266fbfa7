#pragma once
// The root of a level template: a running track with the player's crowd, neutral runners,
// hazards, a finish trigger and one finish mode per level type it can be played as. The level
// owns its sub-controllers and calls their Initialize/Dispose itself, keeps its own state,
// measures progress and play time, counts the runners that cross the finish and announces
// the outcome through OnLevelFinished.
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/IFullInititable.h"
#include "core/Subscription.h"
#include "levels/CameraController.h"
#include "levels/LastLevelInfo.h"
#include "levels/LevelBalanceController.h"
#include "levels/LevelBoostController.h"
#include "levels/LevelState.h"
#include "levels/LocalLevelInfo.h"
// The crowd header reads its readers and runners inline, so their types come first.
#include "characters/InputReaderBase.h"
#include "characters/RunningCharacter.h"
#include "characters/LevelCrowdController.h"
#include "levels/ResultController.h"
#include "obstacles/FinishTrigger.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class CameraController;
class FinishControllerBase;
class InputReaderBase;
class LevelBalanceController;
class LevelBoostController;
class LevelInfo;
class LocationInfo;
class RunningCharacter;

class LevelBase : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(LevelBase)

 public:
  void Reflect(engine::Visitor& v) override;

  // Picks the finish mode for the level type, then initializes balance, crowd, boost, result
  // and finish controllers and every runner of the level, in that order. A template without a
  // finish mode for its type is reported and left in None.
  void Initialize() override;
  void Dispose() override;
  // The Menu -> Game transition: the camera follows the crowd, later touches only steer.
  void StartMatch();

  // A crowd member touched the finish. The first finisher puts the level in PreFinish and
  // the rest of the crowd is finished at the end of that frame.
  void FinishCharacter(RunningCharacter* character);
  void FinishLevel(bool isWin, bool withTimeScale = true);
  void ActivateBoost(float time);
  void SetKeyCollected(bool isCollected);
  void RefreshLastLevelInfo();
  void RefreshLastLevelInfo(const ::LastLevelInfo& info);
  void PreClear();
  void SetCameraFollowCrowd(const std::string& cameraType = "");

  const std::string& LevelType() const { return _levelType; }
  const std::string& LevelDifficulty() const { return _levelDifficulty; }
  const std::string& LevelGameMode() const { return _levelGameMode; }
  const std::string& LevelName() const { return Name(); }
  const std::string& LevelText() const { return _levelText; }
  float MaxSideOffset() const { return _maxSideOffset; }

  ::CameraController* CameraController() const { return _cameraController.Get(); }
  LevelCrowdController* CrowdController() const { return _crowdController.Get(); }
  LevelBoostController* BoostController() const { return _levelBoostController.Get(); }
  ::ResultController* ResultController() const { return _resultController.Get(); }
  ::FinishControllerBase* FinishController() const { return _finishController.Get(); }
  engine::Transform* IngameSpawnObjectsRoot() const { return _ingameSpawnObjectsRoot.Get(); }
  ::FinishTrigger* FinishTrigger() const { return _finishTriger.Get(); }
  // The entry chosen for the level type; empty until Initialize has selected it.
  const ::LocalLevelInfo& LocalLevelInfo() const { return _localLevelInfo; }

  ::LevelState CurrentLevelState() const { return _currentLevelState; }
  // Raises OnLevelStateChanged on every assignment, also of the same state.
  void SetCurrentLevelState(::LevelState value);

  const std::vector<engine::Ref<RunningCharacter>>& Characters() const { return _characters; }
  // The number of runners the level held when it initialized.
  int CharactersCount() const { return static_cast<int>(_characters.size()); }
  // Of those, the ones that could reach the finish: the start crowd and the neutrals it may
  // recruit, not the enemies.
  int RecruitableCharactersCount() const;
  int FinishedCharactersCount() const { return _finishedCharactersCount; }

  float CoinsMultiplier() const { return _coinsMultiplier; }
  void SetCoinsMultiplier(float value) { _coinsMultiplier = value; }
  const ::LastLevelInfo& LastLevelInfo() const { return _lastLevelInfo; }
  void SetLastLevelInfo(const ::LastLevelInfo& value) { _lastLevelInfo = value; }
  // The catalogue entries the levels manager built this level from (null for a level made
  // any other way).
  LevelInfo* CurrentLevelInfo() const { return _currentLevelInfo; }
  void SetCurrentLevelInfo(LevelInfo* value) { _currentLevelInfo = value; }
  LocationInfo* CurrentLocationInfo() const { return _currentLocationInfo; }
  void SetCurrentLocationInfo(LocationInfo* value) { _currentLocationInfo = value; }

  // Share of the track between the crowd's start and the finish, in [0, 1].
  float Progress() const;
  // Whole seconds of real time since the match started.
  float PlayTime() const;
  // The finish scene's centre while it plays (PreFinish, FinishedWin), else the crowd's
  // control point. May be null.
  engine::Transform* GameCenter() const;

  Event<bool, bool> OnLevelFinished;
  Event<::LevelState> OnLevelStateChanged;
  Event<> OnLevelDisposed;
  Event<> OnLevelPreClear;
  Event<RunningCharacter*, int> OnCharacterFinished;

 protected:
  void Update() override;

 private:
  bool SelectLocalLevelInfo();
  void RefreshLevelText();
  void CollectCharacters();
  void FinishRestOfCrowd();
  void MainInputReaderOnOnPointerDownEvent();
  void CrowdControllerOnOnCrowdEmptied();
  float ControlPointZ() const;

  // Authored.
  std::string _levelType = "Normal";
  std::string _levelDifficulty = "normal";
  std::string _levelGameMode = "classic";
  engine::Ref<::CameraController> _cameraController;
  engine::Ref<LevelCrowdController> _crowdController;
  engine::Ref<LevelBalanceController> _balanceController;
  engine::Ref<LevelBoostController> _levelBoostController;
  engine::Ref<::ResultController> _resultController;
  engine::Ref<engine::Transform> _ingameSpawnObjectsRoot;
  // Still enabled only until the first finisher.
  engine::Ref<::FinishTrigger> _finishTriger;
  engine::Ref<engine::Transform> _ground;
  std::vector<::LocalLevelInfo> _localLevelInfos;
  float _maxSideOffset = 10.f;

  // Run time.
  float _startCrowdPosition = 0.f;
  float _levelStartTime = 0.f;
  ::LevelState _currentLevelState = ::LevelState::None;
  std::vector<engine::Ref<RunningCharacter>> _characters;
  int _finishedCharactersCount = 0;
  std::string _levelText;
  ::LocalLevelInfo _localLevelInfo;
  engine::Ref<::FinishControllerBase> _finishController;
  float _coinsMultiplier = 1.f;
  LevelInfo* _currentLevelInfo = nullptr;
  LocationInfo* _currentLocationInfo = nullptr;
  ::LastLevelInfo _lastLevelInfo;
  bool _isInitialized = false;

  Subscription _pointerDownSubscription;
  Subscription _crowdEmptiedSubscription;
  engine::RoutineHandle _startPositionHandle;
  engine::RoutineHandle _finishRestHandle;
};
