#pragma once
// The progress bar of the game screen: how far the crowd is between start and finish,
// updated as the crowd moves, with the level's number beside it.
#include "core/Event.h"
#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/IScreenComponent.h"
#include "utils/SceneObjectsSwitcher.h"

class LevelBase;
class LevelCrowdController;

class LevelProgressUiController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(LevelProgressUiController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void Hide() override;

  // The number of a caption like "LEVEL 12": its second word; the whole caption when it has
  // no second word.
  static std::string LevelNumberOf(const std::string& levelText);

 private:
  void CrowdOnMoving();

  engine::Ref<engine::Image> _progressBar;
  engine::Ref<engine::Text> _levelText;
  SceneObjectsSwitcher _defaultLevelObjects;
  engine::Ref<LevelBase> _currentLevel;
  Subscription _movingSubscription;
};
