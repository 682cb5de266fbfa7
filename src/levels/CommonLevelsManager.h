#pragma once
// The framework's general-purpose levels manager: builds a common level of its catalogue,
// starts it and turns its end into the level events and the saved progress. This game plays
// through LevelsManager; the generic interface pieces (markers, tutorial hints) and the
// scene-wide container read this one while it runs a level.
#include <string>

#include <nlohmann/json.hpp>

#include "core/IGameContainerSource.h"
#include "core/SingletonComponent.h"
#include "core/Subscription.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLocationsSettings.h"
#include "levels/CurrentLevelAnalyticsInfo.h"
#include "platform/scene/Ref.h"

class CommonLevelsManager : public SingletonComponent<CommonLevelsManager>, public IGameContainerSource {
  ENGINE_TYPE(CommonLevelsManager)

 public:
  using EventData = nlohmann::ordered_json;

  void Reflect(engine::Visitor& v) override;
  void Initialize() override;

  // Builds the level the saved position points to.
  void CreateLevel();
  // Builds the given level in place of the current one; no state change, no event.
  virtual void CreateLevel(CommonLevelInfo* levelInfo, CommonLocationInfo* location);
  // Counts the start, sends "level_start" and starts the level.
  virtual void StartLevel();
  // Sends "level_finish"; a win moves the saved position on and counts the level.
  void InvokeFinishEvent(bool isWin);

  CommonLevel* CurrentLevel() const { return _currentLevel.Get(); }
  template <class T>
  T* GetCurrentLevel() const {
    return dynamic_cast<T*>(_currentLevel.Get());
  }
  CommonLocationsSettings* CurrentLocationsSettings() const { return _currentLocationsSettings.Get(); }
  const ::CurrentLevelAnalyticsInfo& CurrentLevelAnalytics() const { return _currentLevelAnalytics; }
  int CompleteLevelTime() const { return _completeLevelTime; }
  CommonLevelInfo* CurrentLevelInfo() const { return _currentLevelInfo; }
  CommonLocationInfo* CurrentLocationInfo() const { return _currentLocationInfo; }

  engine::Camera* LevelMainCamera() const override;
  engine::Transform* LevelSpawnObjectsRoot() const override;
  engine::Transform* LevelPlayableGameCenterPoint() const override;
  ::CameraController* LevelCameraController() const override;
  const ::CurrentLevelAnalyticsInfo* LevelAnalyticsInfo() const override;

  // Every level event with its payload, in order.
  Event<const std::string&, const EventData&> OnAnalyticsEvent;

 protected:
  // Hooks for a game that sends more with the level events.
  virtual void EditStartEventData(EventData& data) {}
  virtual void EditFinishEventData(EventData& data) {}

 private:
  void DisposeCurrentLevel();
  void FillAnalytics(const CommonLevel& level);
  void SendAnalyticsEvent(const std::string& name, const EventData& data);

  engine::Ref<CommonLocationsSettings> _currentLocationsSettings;
  bool _useAnotherCounterForBonusLevel = false;

  engine::Ref<CommonLevel> _currentLevel;
  ::CurrentLevelAnalyticsInfo _currentLevelAnalytics;
  int _completeLevelTime = 0;
  CommonLevelInfo* _currentLevelInfo = nullptr;
  CommonLocationInfo* _currentLocationInfo = nullptr;
  Subscription _levelFinishedSubscription;
};
