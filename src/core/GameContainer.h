#pragma once
// Scene-wide access to what belongs to the current level: its camera, camera controller,
// spawn root and centre of play, and the texts of the game.
#include "core/SingletonComponent.h"
#include "core/TextsSettings.h"
#include "platform/scene/Transform.h"

namespace engine {
class Camera;
}
class CameraController;
struct CurrentLevelAnalyticsInfo;
class IGameContainerSource;

class GameContainer : public SingletonComponent<GameContainer> {
  ENGINE_TYPE(GameContainer)

 public:
  void Reflect(engine::Visitor& v) override;

  ::TextsSettings* TextsSettings() const { return _textsSettings.Get(); }

  // The level-bound answers come from the general-purpose levels manager's current level;
  // without one they are null. This game's container reads its own levels instead.
  // The camera the current camera controller drives; without a level there is none.
  virtual engine::Camera* MainCamera() const;
  virtual engine::Transform* DefaultSpawnObjectsRoot() const;
  virtual engine::Transform* PlayableGameCenterPoint() const;
  virtual ::CameraController* CameraController() const;
  virtual const ::CurrentLevelAnalyticsInfo* CurrentLevelAnalyticsInfo() const;

 // The general-purpose levels manager announces itself when it starts; its object going
  // away ends it.
  static void SetCommonLevels(engine::Component* source);

 protected:
  // The running general-purpose levels manager, or null.
  static const IGameContainerSource* CommonLevels();

 private:
  engine::Ref<::TextsSettings> _textsSettings;
  static inline engine::Ref<engine::Component> _commonLevels;
};
