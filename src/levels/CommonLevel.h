#pragma once
// The general-purpose level the framework offers any game (this game plays LevelBase):
// initialised, started, finished once; it reports its state changes and its end.
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/IFullInititable.h"
#include "levels/CommonLevelFinishInfo.h"
#include "levels/CommonLevelState.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class CameraController;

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
  ::CameraController* CameraController() const;
  // Where the play happens: the camera controller's place.
  virtual engine::Transform* PlayableGameCenterPoint() const;

  // The level's marker set of that type (a component with Type()), or null. A plain level
  // offers none; levels with markers list theirs in WorldObjectConnectors.
  template <class T>
  T* GetWorldObjectConnector(const std::string& type) const {
    for (engine::Behaviour* candidate : WorldObjectConnectors())
      if (auto* connector = dynamic_cast<T*>(candidate); connector && connector->Type() == type) return connector;
    return nullptr;
  }
  virtual std::vector<engine::Behaviour*> WorldObjectConnectors() const { return {}; }

  Event<CommonLevelState> OnLevelStateChanged;
  Event<> OnLevelDisposed;
  Event<const CommonLevelFinishInfo&> OnLevelFinished;

 private:
  std::string _levelType = "Normal";
  std::string _levelDifficulty = "normal";
  std::string _levelGameMode = "classic";
  std::string _tutorialType = "None";
  engine::Ref<::CameraController> _cameraController;
  engine::Ref<engine::Transform> _spawnObjectsRoot;

  double _levelStartTime = 0.0;
  CommonLevelFinishInfo _finishInfo;
  CommonLevelState _currentState = CommonLevelState::None;
};
