/*
 * Runs one level from menu to result. Initialize picks a finish mode, starts the sub-controllers
 * and runners and then waits for a touch, which reaches StartMatch through the game state. During
 * the match the level ends by one of two routes: a runner reaches the finish, which pulls in the
 * rest of the crowd and leaves the outcome to the finish mode, or the crowd empties before anyone
 * has finished, which is a loss. The count of finished runners tells these routes apart. Listeners
 * follow along through the state, finish and dispose events.
 */
#include "levels/LevelBase.h"

#include <algorithm>
#include <cmath>

#include "characters/InputReaderBase.h"
#include "characters/LevelCrowdController.h"
#include "characters/RunningCharacter.h"
#include "core/DelayManager.h"
#include "core/GameContainer.h"
#include "core/GameStateManager.h"
#include "levels/StatisticsManager.h"
#include "core/TextsSettings.h"
#include "finish/FinishControllerBase.h"
#include "levels/CameraController.h"
#include "levels/LevelBalanceController.h"
#include "levels/LevelBoostController.h"
#include "levels/LevelTypes.h"
#include "levels/LocationInfo.h"
#include "platform/render/Camera.h"
#include "levels/ResultController.h"
#include "platform/math/Math.h"
#include "platform/scene/ComponentLog.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "ui/GameScreen.h"
#include "ui/ScreensManager.h"
#include "ui/UiTexts.h"
#include "utils/StringUtils.h"

void LevelBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_levelType", _levelType);
  v("_levelDifficulty", _levelDifficulty);
  v("_levelGameMode", _levelGameMode);
  v("_cameraController", _cameraController);
  v("_crowdController", _crowdController);
  v("_balanceController", _balanceController);
  v("_levelBoostController", _levelBoostController);
  v("_resultController", _resultController);
  v("_ingameSpawnObjectsRoot", _ingameSpawnObjectsRoot);
  v("_finishTriger", _finishTriger);
  v("_ground", _ground);
  v("_localLevelInfos", _localLevelInfos);
  v("_maxSideOffset", _maxSideOffset);
}

void LevelBase::Initialize() {
  if (_isInitialized) {
    engine::ComponentLog::Warning(*this, "is already initialized");
    return;
  }
  _lastLevelInfo = LastLevelInfo::LoadSaved();
  // Both early returns leave _isInitialized false, so StartMatch and Dispose later ignore this
  // level instead of working with missing parts.
  if (!SelectLocalLevelInfo()) {
    engine::ComponentLog::Error(*this, "has no finish mode for its level type '" + _levelType +
                                "'; the level cannot be played");
    return;
  }
  if (!_crowdController) {
    engine::ComponentLog::Error(*this, "has no crowd controller; the level cannot be played");
    return;
  }
  _isInitialized = true;
  RefreshLevelText();
  // The balance step needs the finish mode chosen above, and it runs ahead of the finish
  // controller and the runners so that its values are in place when they initialize.
  if (_balanceController) _balanceController->Initialize();
  SetCurrentLevelState(::LevelState::Menu);
  _crowdController->Initialize();

  if (InputReaderBase* reader = _crowdController->CrowdInputReader()) {
    _pointerDownSubscription =
        reader->OnPointerDownEvent.SubscribeScoped(this, [this] { MainInputReaderOnOnPointerDownEvent(); });
  } else {
    engine::ComponentLog::Warning(*this, "the crowd has no input reader, so no touch can start the match");
  }
  _crowdEmptiedSubscription =
      _crowdController->OnCrowdEmptied.SubscribeScoped(this, [this] { CrowdControllerOnOnCrowdEmptied(); });

  if (_levelBoostController) _levelBoostController->Initialize();
  if (_resultController) _resultController->Initialize();
  else engine::ComponentLog::Warning(*this, "has no result controller");
  _finishController->Initialize();

  CollectCharacters();
  for (const auto& character : _characters)
    if (character) character->Initialize();

  // The crowd settles on its first frame; the start of the track is where it stands then.
  _startPositionHandle =
      DelayManager::Instance()->ExecuteInOneFrame(this, [this] { _startCrowdPosition = ControlPointZ(); });
  // This reading serves until the delayed one replaces it, so Progress already has a start point
  // during the first frame.
  _startCrowdPosition = ControlPointZ();
  if (_currentLocationInfo && _cameraController)
    if (engine::Camera* camera = _cameraController->CurrentCamera())
      camera->SetBackgroundColor(_currentLocationInfo->CameraColor);
}

bool LevelBase::SelectLocalLevelInfo() {
  bool found = false;
  for (const ::LocalLevelInfo& info : _localLevelInfos) {
    // The first entry that matches the type and has a controller wins. A matching entry without a
    // controller is passed over, so a later one can still be chosen. The loop runs on after a
    // match because the finish objects of the other entries must be switched off.
    const bool selected = !found && info.LevelType == _levelType && info.FinishControllerBase;
    if (selected) {
      found = true;
      _localLevelInfo = info;
      _finishController = info.FinishControllerBase;
    }
    if (info.FinishControllerBase) {
      if (engine::GameObject* go = info.FinishControllerBase->gameObject()) go->SetActive(selected);
    }
  }
  return found;
}

void LevelBase::RefreshLevelText() {
  // The game's texts in the player's language (the container's asset, or the defaults).
  const ::TextsSettings* texts = &UiTexts::Get();
  if (_levelType == LevelTypes::Bonus) {
    _levelText = texts->BonusLevel;
  } else {
    // The number shown is the level being played, not the last one done: with 4 completed levels
    // the text gets 5.
    _levelText = StringUtils::Format(texts->LevelFormat, {std::to_string(StatisticsManager::Instance()->CompletedLevelsCount() + 1)});
  }
}

void LevelBase::CollectCharacters() {
  _characters.clear();
  engine::GameObject* go = gameObject();
  if (!go) return;
  for (RunningCharacter* character : go->GetComponentsInChildren<RunningCharacter>(false))
    _characters.emplace_back(character);
}

int LevelBase::RecruitableCharactersCount() const {
  int count = 0;
  for (const auto& character : _characters)
    if (character && character->StartCharacterTeam() != ::CharacterTeam::Enemy) ++count;
  return count;
}

void LevelBase::Dispose() {
  if (!_isInitialized) return;
  _isInitialized = false;
  DelayManager* delays = DelayManager::Instance();
  // Both delayed calls use this level, so they are stopped before anything they touch is torn
  // down.
  delays->StopExecuter(_startPositionHandle);
  delays->StopExecuter(_finishRestHandle);
  if (_balanceController) _balanceController->Dispose();
  if (_crowdController) _crowdController->Dispose();
  _crowdEmptiedSubscription.Reset();
  _pointerDownSubscription.Reset();
  if (_resultController) _resultController->Dispose();
  if (_finishController) _finishController->Dispose();
  for (const auto& character : _characters)
    if (character) character->Dispose();
  // Raised last, when the controllers and runners are already disposed. The flag cleared at the
  // top keeps a second Dispose from raising it again.
  OnLevelDisposed.Invoke();
}

void LevelBase::MainInputReaderOnOnPointerDownEvent() {
  // The Menu -> Game transition starts the match through the levels manager.
  GameStateManager::Instance()->SetGameState(::GameState::Game);
}

void LevelBase::StartMatch() {
  if (!_isInitialized) {
    engine::ComponentLog::Warning(*this, "StartMatch before Initialize is ignored");
    return;
  }
  SetCameraFollowCrowd("");
  // Later touches steer the crowd only.
  _pointerDownSubscription.Reset();
  SetCurrentLevelState(::LevelState::Match);
  // PlayTime counts from this moment, so time spent in the menu is left out.
  _levelStartTime = engine::Time::RealtimeSinceStartup();
  _crowdController->StartMatch();
}

void LevelBase::SetCameraFollowCrowd(const std::string& cameraType) {
  if (!_cameraController || !_crowdController) return;
  _cameraController->SetCurrentTarget(_crowdController->ControlPoint());
  _cameraController->SetNewCameraInfo(cameraType.empty() ? "Crowd" : cameraType);
}

void LevelBase::SetCurrentLevelState(::LevelState value) {
  // The field is written before the event, so a listener that asks for the current state gets the
  // new one.
  _currentLevelState = value;
  OnLevelStateChanged.Invoke(value);
}

void LevelBase::FinishCharacter(RunningCharacter* character) {
  if (!character) {
    engine::ComponentLog::Warning(*this, "FinishCharacter without a character is ignored");
    return;
  }
  // A runner can arrive both by its own touch and through FinishRestOfCrowd; this check keeps it
  // from being counted twice.
  if (character->IsFinished()) return;
  character->FinishCharacter();
  // Counted before the runner leaves the crowd. If that removal empties the crowd,
  // CrowdControllerOnOnCrowdEmptied must already see a count above zero, or it would declare a
  // loss.
  ++_finishedCharactersCount;
  // The finisher keeps its team.
  if (_crowdController) _crowdController->UnRecruitCharacter(character, false);
  OnCharacterFinished.Invoke(character, _finishedCharactersCount);

  ::FinishTrigger* trigger = _finishTriger.Get();
  // With a trigger, its enabled flag marks the first finisher; without one, the level state does.
  // Either way the branch below changes what is tested here, so the calls coming from
  // FinishRestOfCrowd don't schedule another round.
  const bool isFirst = trigger ? trigger->IsEnabled() : _currentLevelState != ::LevelState::PreFinish;
  if (isFirst) {
    if (trigger) trigger->DisableTrigger(false);
    SetCurrentLevelState(::LevelState::PreFinish);
    _finishRestHandle = DelayManager::Instance()->ExecuteInEndOnFrame(this, [this] { FinishRestOfCrowd(); });
  }
  if (trigger && _crowdController) {
    if (engine::Transform* controlPoint = _crowdController->ControlPoint()) {
      engine::Vector3 position = controlPoint->Position();
      // The control point is put one unit past the finish, keeping its x and y. With the trigger
      // at z 120 it lands on 121, and for a track that starts before 120 Progress is clamped to 1.
      position.z = trigger->transform()->Position().z + 1.f;
      controlPoint->SetPosition(position);
    }
  }
}

void LevelBase::FinishRestOfCrowd() {
  if (!_crowdController) return;
  // A copy: every finisher leaves the crowd's list.
  const std::vector<engine::Ref<RunningCharacter>> rest = _crowdController->CurrentCharacters();
  // Runs from the back of the list, and that order sets the finishing numbers: if one runner has
  // finished and three remain, the last in the list becomes number 2 and the first number 4.
  for (auto it = rest.rbegin(); it != rest.rend(); ++it)
    if (*it) FinishCharacter(it->Get());
}

void LevelBase::CrowdControllerOnOnCrowdEmptied() {
  if (ScreensManager* screens = ScreensManager::Instance()) screens->HideScreen<GameScreen>();
  // Once somebody has finished, the finish mode decides the outcome.
  if (_finishedCharactersCount > 0) return;
  // A lost crowd earns by distance: on a track from z 0 to 120, a crowd lost at 30 gives 0.25. It
  // is set before FinishLevel so that listeners of the outcome can read it.
  _coinsMultiplier = Progress();
  FinishLevel(false, true);
}

void LevelBase::FinishLevel(bool isWin, bool withTimeScale) {
  // The state changes before the save is reset and before OnLevelFinished, so handlers of that
  // event find the level already in its final state.
  SetCurrentLevelState(isWin ? ::LevelState::FinishedWin : ::LevelState::FinishedLose);
  // The level's own copy keeps the key flag until the next level reads the save.
  if (isWin) LastLevelInfo::Save(LastLevelInfo::Default());
  OnLevelFinished.Invoke(isWin, withTimeScale);
}

void LevelBase::ActivateBoost(float time) {
  if (_levelBoostController) _levelBoostController->Activate(time);
  else engine::ComponentLog::Warning(*this, "has no boost controller; the boost is lost");
}

void LevelBase::SetKeyCollected(bool isCollected) {
  _lastLevelInfo.IsKeyCollected = isCollected;
  RefreshLastLevelInfo();
}

void LevelBase::RefreshLastLevelInfo() { LastLevelInfo::Save(_lastLevelInfo); }

// Writes the given record to the save only. The level's own copy is untouched, and a later call
// without arguments saves that copy over this one.
void LevelBase::RefreshLastLevelInfo(const ::LastLevelInfo& info) { LastLevelInfo::Save(info); }

void LevelBase::PreClear() { OnLevelPreClear.Invoke(); }

float LevelBase::ControlPointZ() const {
  engine::Transform* controlPoint = _crowdController ? _crowdController->ControlPoint() : nullptr;
  return controlPoint ? controlPoint->Position().z : 0.f;
}

float LevelBase::Progress() const {
  if (!_finishTriger) return 0.f;
  // Signed on purpose of the division below: a track running towards lower z gives a negative
  // length and a negative distance, so the share still comes out positive. From 10 to 110, a crowd
  // at 60 has covered 50 / 100 = 0.5.
  const float length = _finishTriger->transform()->Position().z - _startCrowdPosition;
  // A finish at (or behind) the start: no track to measure.
  if (!(std::abs(length) > 1e-6f)) return 0.f;
  return std::clamp((ControlPointZ() - _startCrowdPosition) / length, 0.f, 1.f);
}

float LevelBase::PlayTime() const {
  // Halves to even, like the rest of the game's rounding.
  return static_cast<float>(engine::math::RoundToInt(engine::Time::RealtimeSinceStartup() - _levelStartTime));
}

engine::Transform* LevelBase::GameCenter() const {
  // After a loss the centre is the crowd's control point, even when some runners had reached the
  // finish.
  if (_currentLevelState == ::LevelState::FinishedWin || _currentLevelState == ::LevelState::PreFinish)
    return _finishController ? _finishController->PlayableGameCenter() : nullptr;
  return _crowdController ? _crowdController->ControlPoint() : nullptr;
}

void LevelBase::Update() {
  // The ground is a short plane that travels with the camera.
  if (!_ground || !_cameraController) return;
  engine::Camera* camera = _cameraController->CurrentCamera();
  if (!camera) return;
  engine::Vector3 position = _ground->Position();
  // Only z follows the camera; the ground keeps its own height and side position.
  position.z = camera->transform()->Position().z;
  _ground->SetPosition(position);
}
