#pragma once
// Owns the one level that exists at a time: picks it from the saved catalogue position,
// builds it from its template, dresses the scene for its location, starts the match on the
// Menu -> Game change, and turns the level's outcome into the result sequence (slow motion,
// a real-time pause, the result sound and screen) and the saved progress.
#include <string>

#include <nlohmann/json.hpp>

#include "core/Event.h"
#include "core/SingletonComponent.h"
#include "core/Subscription.h"
#include "core/TimeChangeInfo.h"
#include "levels/CurrentLevelAnalyticsInfo.h"
#include "levels/GameInfoType.h"
#include "levels/LocationsSettings.h"
#include "platform/scene/Ref.h"

class LevelBase;
class LevelInfo;
class LocationInfo;
class LocationsSettings;

class LevelsManager : public SingletonComponent<LevelsManager> {
  ENGINE_TYPE(LevelsManager)

 public:
  // Analytics payloads keep their keys in the order they were added.
  using EventData = nlohmann::ordered_json;

  void Reflect(engine::Visitor& v) override;

  // Builds the level the saved progress points to; an exhausted location moves the saved
  // position on to the next one.
  void CreateLevel();
  // Builds the given level of the given location in place of the current one.
  void CreateLevel(LevelInfo* levelInfo, LocationInfo* location);
  void StartMatch();
  void InvokeGameInfo(GameInfoType type);
  // Records a won level: completed counters and the next position in the location.
  void CompleteCurrentLevel();

  // Null before the first CreateLevel.
  LevelBase* CurrentLevel() const;
  LocationsSettings* CurrentLocationsSettings() const { return _currentLocationsSettings.Get(); }
  const ::CurrentLevelAnalyticsInfo& CurrentLevelAnalytics() const { return _currentLevelAnalytics; }
  LevelInfo* CurrentLevelInfo() const { return _currentLevelInfo; }
  void SetCurrentLevelInfo(LevelInfo* value) { _currentLevelInfo = value; }
  LocationInfo* CurrentLocationInfo() const { return _currentLocationInfo; }
  void SetCurrentLocationInfo(LocationInfo* value) { _currentLocationInfo = value; }
  // The "level_start" payload waiting for the match to start; null once it has been sent.
  const EventData& StartLevelEventData() const { return _startLevelEventData; }
  // The eight level parameters of the current level, as every level and ad event sends them.
  EventData AnalyticsPayload() const;

  Event<GameInfoType> OnGameInfo;
  // The result of the current level is on screen (win: once the level's result controller
  // has shown it; loss: right after the result step).
  Event<bool> OnResultShown;
  // Every analytics event the levels send, with its payload, in order.
  Event<const std::string&, const EventData&> OnAnalyticsEvent;

 private:
  void DisposeCurrentLevel();
  void DressScene(const LocationInfo& location);
  void FillAnalytics(const LevelBase& level);
  void CurrentLevelOnOnLevelFinished(bool isWin, bool withTimeScale);
  void ShowResult(bool isWin);
  void SendAnalyticsEvent(const std::string& name, const EventData& data);

  // Authored.
  engine::Ref<LocationsSettings> _currentLocationsSettings;
  TimeChangeInfo _loseTimeScale;
  TimeChangeInfo _winTimeScale;
  float _durationOfLose = 1.f;
  float _durationOfWin = 1.f;
  std::string _loseSound;
  std::string _winSound;

  // Run time.
  engine::Ref<LevelBase> _currentLevel;
  ::CurrentLevelAnalyticsInfo _currentLevelAnalytics;
  EventData _startLevelEventData;
  LevelInfo* _currentLevelInfo = nullptr;
  LocationInfo* _currentLocationInfo = nullptr;
  Subscription _levelFinishedSubscription;
};
