/*
 * Runs one level from creation to result. CreateLevel reads the saved position, clones the
 * template and subscribes to the level's finish event; StartMatch counts the start and sends the
 * payload prepared at creation. The finish handler sends its own payload at once and schedules
 * ShowResult, which records a win before the win screen is asked for. CreateLevel has to come
 * before StartMatch, which ignores a call without a level.
 */
#include "levels/LevelsManager.h"

#include <cmath>
#include <memory>

#include "audio/SoundManager.h"
#include "core/DelayManager.h"
#include "core/GameStateManager.h"
#include "levels/StatisticsManager.h"
#include "core/TimeManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelCopies.h"
#include "levels/LevelInfo.h"
#include "levels/LevelTypes.h"
#include "levels/LocationInfo.h"
#include "levels/LocationsSettings.h"
#include "levels/ResultController.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Log.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/SaveStore.h"
#include "utils/RendererUtils.h"
#include "utils/StringUtils.h"
#include "services/AnalyticsManager.h"
#include "ui/ResultLoseScreen.h"
#include "ui/ScreensManager.h"

void LevelsManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_currentLocationsSettings", _currentLocationsSettings);
  v("_loseTimeScale", _loseTimeScale);
  v("_winTimeScale", _winTimeScale);
  v("_durationOfLose", _durationOfLose);
  v("_durationOfWin", _durationOfWin);
  v("_loseSound", _loseSound);
  v("_winSound", _winSound);
}

LevelBase* LevelsManager::CurrentLevel() const { return _currentLevel.Get(); }

void LevelsManager::CreateLevel() {
  LocationsSettings* catalogue = _currentLocationsSettings.Get();
  if (!catalogue) {
    engine::ComponentLog::Error(*this, "has no locations settings; no level can be built");
    return;
  }
  StatisticsManager* statistics = StatisticsManager::Instance();
  LocationInfo* location = catalogue->CurrentLocation();
  if (!location) return;
  // Winning a location's last level leaves the saved index one past the end: with 5 levels, index
  // 5 moves the save to level 0 of the next location.
  if (statistics->CurrentLocationLevelIndex() >= static_cast<int>(location->LocationLevels.size())) {
    // The location is played out: its successor starts at its first level. Both keys go in
    // one write, so a kill between them can't send the player back to the location's start.
    {
      engine::SaveStore::Batch step(engine::SaveStore::Instance());
      statistics->SetCurrentLocationLevelIndex(0);
      statistics->SetCurrentLocationIndex(statistics->CurrentLocationIndex() + 1);
    }
    location = catalogue->CurrentLocation();
    if (!location) return;
  }
  // Read again, because the step above may have reset it to 0.
  const int index = statistics->CurrentLocationLevelIndex();
  // Still needed after the step above: the next location can itself be empty, and then index 0 is
  // already out of range.
  if (index < 0 || index >= static_cast<int>(location->LocationLevels.size())) {
    engine::ComponentLog::Error(*this, "location '" + location->LocationName + "' has no level " +
                                std::to_string(index));
    return;
  }
  CreateLevel(&location->LocationLevels[static_cast<size_t>(index)], location);
}

void LevelsManager::CreateLevel(LevelInfo* levelInfo, LocationInfo* location) {
  if (!levelInfo || !location) {
    engine::ComponentLog::Error(*this, "CreateLevel needs a level and its location");
    return;
  }
  // The old level goes before the fields below are overwritten, because the disposal is handed the
  // old _currentLevelInfo.
  DisposeCurrentLevel();
  DressScene(*location);

  _currentLevelInfo = levelInfo;
  _currentLocationInfo = location;
  LevelBase* levelTemplate = levelInfo->LevelTemplate();
  if (!levelTemplate) return;
  LevelBase* level = LevelCopies::Clone(*this, *levelTemplate);
  if (!level) return;
  _currentLevel = level;
  // Info and location are set before Initialize, so they are in place when it runs.
  level->SetCurrentLevelInfo(levelInfo);
  level->SetCurrentLocationInfo(location);
  level->Initialize();
  _levelFinishedSubscription = level->OnLevelFinished.SubscribeScoped(
      this, [this](bool isWin, bool withTimeScale) { CurrentLevelOnOnLevelFinished(isWin, withTimeScale); });

  FillAnalytics(*level);
  // Built now, sent by StartMatch. FillAnalytics therefore has to run first, and the payload keeps
  // the values of this moment even if the saved counters change before the match starts.
  _startLevelEventData = AnalyticsPayload();

  // The state changes once the level is built and its analytics are filled, so whoever reacts to
  // Menu finds CurrentLevel() ready.
  GameStateManager::Instance()->SetGameState(::GameState::Menu);
  if (ScreensManager* screens = ScreensManager::Instance()) screens->UnBlockUi();
}

void LevelsManager::DisposeCurrentLevel() {
  LevelCopies::Dispose(_currentLevel, _levelFinishedSubscription, _currentLevelInfo);
}

void LevelsManager::DressScene(const LocationInfo& location) {
  RendererUtils::DressScene(location.SkyboxMaterial.Get(), location.EnvironmentColor, location.FogConfiguration);
}

void LevelsManager::FillAnalytics(const LevelBase& level) {
  StatisticsManager* statistics = StatisticsManager::Instance();
  LocationsSettings* catalogue = _currentLocationsSettings.Get();
  // This is the length of one loop for LevelLoop below: with 20 levels, 19 completed gives 19 / 20
  // + 1 = 1 and 20 completed gives 2. Bonus wins have their own counter and do not advance it.
  const int levelsCount = catalogue ? catalogue->LevelsCount() : 0;
  ::CurrentLevelAnalyticsInfo& info = _currentLevelAnalytics;
  info.LevelNumber = catalogue ? catalogue->LevelNumber(_currentLocationInfo, _currentLevelInfo) : 0;
  info.LevelName = StringUtils::ToLower(level.LevelName());
  // Includes the start that StartMatch has yet to save: with 7 starts stored, this level reports
  // 8.
  info.LevelCount = statistics->StartedLevelsCount() + 1;
  info.LevelDiff = level.LevelDifficulty();
  // An empty catalogue never gets here; the guard keeps the division defined.
  info.LevelLoop = levelsCount > 0 ? statistics->CompletedLevelsCount() / levelsCount + 1 : 1;
  info.LevelRandom = false;
  info.LevelType = StringUtils::ToLower(level.LevelType());
  info.LevelGameMode = level.LevelGameMode();
}

LevelsManager::EventData LevelsManager::AnalyticsPayload() const { return _currentLevelAnalytics.EventData(); }

void LevelsManager::SendAnalyticsEvent(const std::string& name, const EventData& data) {
  // Flushed at once: a level event is never left in a buffer.
  AnalyticsManager::SendNow(name, data);
  OnAnalyticsEvent.Invoke(name, data);
}

void LevelsManager::StartMatch() {
  LevelBase* level = _currentLevel.Get();
  if (!level) {
    engine::ComponentLog::Warning(*this, "StartMatch without a level is ignored");
    return;
  }
  level->StartMatch();
  StatisticsManager* statistics = StatisticsManager::Instance();
  statistics->SetStartedLevelsCount(statistics->StartedLevelsCount() + 1);
  // The payload is taken out before sending, so a listener of OnAnalyticsEvent already reads
  // StartLevelEventData() as null.
  const EventData data = std::move(_startLevelEventData);
  _startLevelEventData = EventData();
  SendAnalyticsEvent("level_start", data);
}

void LevelsManager::InvokeGameInfo(GameInfoType type) { OnGameInfo.Invoke(type); }

void LevelsManager::CurrentLevelOnOnLevelFinished(bool isWin, bool withTimeScale) {
  GameStateManager::Instance()->SetGameState(::GameState::Finish);
  if (withTimeScale) TimeManager::Instance()->SetTimeScale(isWin ? _winTimeScale : _loseTimeScale);
  // Unscaled time keeps the pause at its authored length while the time scale set above is in
  // force.
  DelayManager::Instance()->ExecuteInTimeUnscaled(this, isWin ? _durationOfWin : _durationOfLose,
                                                  [this, isWin] { ShowResult(isWin); });

  LevelBase* level = _currentLevel.Get();
  EventData data = AnalyticsPayload();
  // Progress and play time fall back to 0 when the level no longer exists.
  CurrentLevelAnalyticsInfo::AddFinishData(data, level ? level->Progress() : 0.f, level ? level->PlayTime() : 0.f, isWin);
  SendAnalyticsEvent("level_finish", data);
}

void LevelsManager::ShowResult(bool isWin) {
  // Ends the slow motion before the result sound and screen; it runs for every result, whether or
  // not a time scale was set.
  TimeManager::Instance()->SetDefaultImmediate();
  if (SoundManager* sounds = SoundManager::Instance())
    sounds->PlaySfx(isWin ? _winSound : _loseSound, PlaybackSettings::Default());
  if (!isWin) {
    if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowScreen<ResultLoseScreen>();
    OnResultShown.Invoke(false);
    return;
  }
  // The win is recorded before the presentation starts, so the saved position does not depend on
  // the win screen being reached. A loss has returned above and leaves the position alone, so the
  // same level comes next.
  CompleteCurrentLevel();
  LevelBase* level = _currentLevel.Get();
  ::ResultController* result = level ? level->ResultController() : nullptr;
  // Without a result controller there is no screen to wait for, so the result is announced
  // straight away.
  if (!result) {
    OnResultShown.Invoke(true);
    return;
  }
  // Once: a level is won one time.
  auto once = std::make_shared<Subscription>();
  *once = result->OnResultScreenShown.SubscribeScoped(this, [this, once] {
    // The callback holds its own subscription through the shared pointer; the reset ends the
    // subscription and breaks that cycle.
    once->Reset();
    OnResultShown.Invoke(true);
  });
  // Called after subscribing, so the event cannot be missed however soon the controller raises it.
  result->Focus();
}

void LevelsManager::CompleteCurrentLevel() {
  LevelBase* level = _currentLevel.Get();
  // When the level is gone the condition is false, so the win counts as a regular one.
  StatisticsManager::Instance()->CompleteLevel(level && level->LevelType() == LevelTypes::Bonus);
}
