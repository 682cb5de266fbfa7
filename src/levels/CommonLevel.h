#pragma once
// The general-purpose level the framework offers any game (this game plays LevelBase):
// initialised, started, finished once; it reports its state changes and its end.
#include <string>

#include "core/Event.h"
#include "core/IFullInititable.h"
#include "levels/CommonLevelFinishInfo.h"
#include "levels/CommonLevelState.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class CommonLevel : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(CommonLevel)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  void Dispose() override;
  virtual void StartLevel();
  // Ignored once the level is finished.
  virtual void FinishLevel(bool isWin);

  const std::string& LevelType() const { return _levelType; }
  const std::string& LevelDifficulty() const { return _levelDifficulty; }
  const std::string& LevelGameMode() const { return _levelGameMode; }
  const std::string& TutorialType() const { return _tutorialType; }
  bool IsTutorial() const { return _tutorialType != "None"; }
  // Real seconds since the start, rounded.
  int PlayTime() const;
  virtual float Progress() const { return 1.f; }
  CommonLevelFinishInfo& FinishInfo() { return _finishInfo; }
  virtual bool IsLevelFinished() const { return _currentState == CommonLevelState::Finished; }
  CommonLevelState CurrentState() const { return _currentState; }
  void SetCurrentState(CommonLevelState state);
  engine::Transform* SpawnObjectsRoot() const { return _spawnObjectsRoot.Get(); }

  Event<CommonLevelState> OnLevelStateChanged;
  Event<> OnLevelDisposed;
  Event<const CommonLevelFinishInfo&> OnLevelFinished;

 private:
  std::string _levelType = "Normal";
  std::string _levelDifficulty = "normal";
  std::string _levelGameMode = "classic";
  std::string _tutorialType = "None";
  engine::Ref<engine::Transform> _spawnObjectsRoot;

  double _levelStartTime = 0.0;
  CommonLevelFinishInfo _finishInfo;
  CommonLevelState _currentState = CommonLevelState::None;
};
