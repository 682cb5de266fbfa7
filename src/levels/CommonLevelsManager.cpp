/*
 * Runs one level at a time, from catalogue entry to finish event. CreateLevel clears the old
 * level, dresses the scene, clones the template, initialises the clone, subscribes to its end and
 * fills the analytics record; StartLevel then counts and reports the start before the level itself
 * starts. When the level raises OnLevelFinished, InvokeFinishEvent reports the result and, on a
 * win, records the completion. Both events are built from the same record, so it must be filled
 * before either is sent.
 */
#include "levels/CommonLevelsManager.h"

#include "core/GameContainer.h"
#include "levels/CameraController.h"
#include "levels/LevelCopies.h"
#include "levels/LevelTypes.h"
#include "levels/StatisticsManager.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "services/AnalyticsManager.h"
#include "utils/RendererUtils.h"
#include "utils/StringUtils.h"

void CommonLevelsManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_currentLocationsSettings", _currentLocationsSettings);
  v("_useAnotherCounterForBonusLevel", _useAnotherCounterForBonusLevel);
}

void CommonLevelsManager::Initialize() { GameContainer::SetCommonLevels(this); }

void CommonLevelsManager::CreateLevel() {
  CommonLocationsSettings* catalogue = _currentLocationsSettings.Get();
  if (!catalogue) {
    engine::ComponentLog::Error(*this, "has no locations settings; no level can be built");
    return;
  }
  // CurrentLocation() must come before CurrentLevel() because it may move the saved indices on to
  // the next location. Without it, level index 3 in a location of three levels would wrap round to
  // its first level.
  CommonLocationInfo* location = catalogue->CurrentLocation();
  if (!location) return;
  CreateLevel(location->CurrentLevel(), location);
}

void CommonLevelsManager::CreateLevel(CommonLevelInfo* levelInfo, CommonLocationInfo* location) {
  if (!levelInfo || !location) {
    engine::ComponentLog::Error(*this, "CreateLevel needs a level and its location");
    return;
  }
  DisposeCurrentLevel();
  RendererUtils::DressScene(location->SkyboxMaterial.Get(), location->EnvironmentColor, location->FogConfiguration);

  _currentLevelInfo = levelInfo;
  _currentLocationInfo = location;
  CommonLevel* levelTemplate = levelInfo->LevelTemplate();
  // A failure from here on comes after the old level was disposed, the scene dressed and the info
  // pointers set.
  if (!levelTemplate) return;
  CommonLevel* level = LevelCopies::Clone(*this, *levelTemplate);
  if (!level) return;
  _currentLevel = level;
  level->Initialize();
  _levelFinishedSubscription = level->OnLevelFinished.SubscribeScoped(
      this, [this](const CommonLevelFinishInfo& info) { InvokeFinishEvent(info.IsWin); });
  FillAnalytics(*level);
}

void CommonLevelsManager::DisposeCurrentLevel() {
  LevelCopies::Dispose(_currentLevel, _levelFinishedSubscription, _currentLevelInfo);
}

void CommonLevelsManager::FillAnalytics(const CommonLevel& level) {
  StatisticsManager* statistics = StatisticsManager::Instance();
  CommonLocationsSettings* catalogue = _currentLocationsSettings.Get();
  const int levelsCount = catalogue ? catalogue->LevelsCount() : 0;
  // LevelCount adds 1 because StartLevel raises the counter later: with 6 starts saved, this level
  // reports 7. LevelLoop uses integer division: 25 completed levels in a catalogue of 10 give 25 /
  // 10 + 1 = 3.
  _currentLevelAnalytics = {
      .LevelNumber = catalogue ? catalogue->LevelNumber(_currentLocationInfo, _currentLevelInfo) : 0,
      .LevelName = StringUtils::ToLower(level.gameObject()->Name()),
      .LevelCount = statistics->StartedLevelsCount() + 1,
      .LevelDiff = level.LevelDifficulty(),
      // An empty catalogue never builds a level; the guard keeps the division defined.
      .LevelLoop = levelsCount > 0 ? statistics->FullCompletedLevelsCount() / levelsCount + 1 : 1,
      .LevelRandom = false,
      .LevelType = StringUtils::ToLower(level.LevelType()),
      .LevelGameMode = level.LevelGameMode(),
  };
}

void CommonLevelsManager::SendAnalyticsEvent(const std::string& name, const EventData& data) {
  AnalyticsManager::SendNow(name, data);
  OnAnalyticsEvent.Invoke(name, data);
}

void CommonLevelsManager::StartLevel() {
  CommonLevel* level = _currentLevel.Get();
  if (!level) {
    engine::ComponentLog::Warning(*this, "StartLevel without a level is ignored");
    return;
  }
  StatisticsManager* statistics = StatisticsManager::Instance();
  statistics->SetStartedLevelsCount(statistics->StartedLevelsCount() + 1);
  EventData data = _currentLevelAnalytics.EventData();
  // The hook edits a local copy, so what it adds does not carry over into the finish payload.
  EditStartEventData(data);
  SendAnalyticsEvent("level_start", data);
  level->StartLevel();
}

void CommonLevelsManager::InvokeFinishEvent(bool isWin) {
  // This method is public and may be called without a level; progress and time are then sent as 0.
  CommonLevel* level = _currentLevel.Get();
  _completeLevelTime = level ? level->PlayTime() : 0;
  EventData data = _currentLevelAnalytics.EventData();
  CurrentLevelAnalyticsInfo::AddFinishData(data, level ? level->Progress() : 0.f, _completeLevelTime, isWin);
  EditFinishEventData(data);
  SendAnalyticsEvent("level_finish", data);
  // A loss is reported but not counted as a completion.
  if (!isWin) return;
  // The separate counter needs both the setting and a bonus level. The type is compared as
  // authored, not in the lower case sent to analytics.
  StatisticsManager::Instance()->CompleteLevel(_useAnotherCounterForBonusLevel && level &&
                                               level->LevelType() == LevelTypes::Bonus);
}

engine::Camera* CommonLevelsManager::LevelMainCamera() const {
  ::CameraController* controller = LevelCameraController();
  return controller ? controller->CurrentCamera() : nullptr;
}

engine::Transform* CommonLevelsManager::LevelSpawnObjectsRoot() const {
  CommonLevel* level = _currentLevel.Get();
  return level ? level->SpawnObjectsRoot() : nullptr;
}

engine::Transform* CommonLevelsManager::LevelPlayableGameCenterPoint() const {
  CommonLevel* level = _currentLevel.Get();
  return level ? level->PlayableGameCenterPoint() : nullptr;
}

::CameraController* CommonLevelsManager::LevelCameraController() const {
  CommonLevel* level = _currentLevel.Get();
  return level ? level->CameraController() : nullptr;
}

const ::CurrentLevelAnalyticsInfo* CommonLevelsManager::LevelAnalyticsInfo() const {
  // The record stays in the manager after its level is gone, so the level decides whether it is
  // handed out.
  return _currentLevel ? &_currentLevelAnalytics : nullptr;
}
