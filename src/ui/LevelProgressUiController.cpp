/*
 * Binds the bar to the current level on show: Show reads the progress once and subscribes to the
 * crowd, each movement reads it again, and Hide lets go of both level and subscription.
 */
#include "ui/LevelProgressUiController.h"

#include <sstream>

#include "levels/LevelBase.h"
#include "levels/LevelTypes.h"
#include "levels/LevelsManager.h"

void LevelProgressUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_progressBar", _progressBar);
  v("_levelText", _levelText);
  v("_defaultLevelObjects", _defaultLevelObjects);
}

std::string LevelProgressUiController::LevelNumberOf(const std::string& levelText) {
  std::istringstream words(levelText);
  std::string first, second;
  words >> first >> second;
  // "LEVEL 12" gives "12"; a single word such as "BONUS" leaves second empty and comes back whole.
  return second.empty() ? levelText : second;
}

void LevelProgressUiController::Show() {
  // Clears the old binding first, since a missing level or one without a crowd controller would
  // otherwise leave it in place.
  Hide();
  LevelBase* level = LevelsManager::Instance()->CurrentLevel();
  if (!level) return;
  _currentLevel = level;
  if (LevelCrowdController* crowd = level->CrowdController()) {
    _movingSubscription = crowd->OnCrowdMoving.SubscribeScoped(this, [this] { CrowdOnMoving(); });
  }
  if (engine::Text* label = _levelText.Get()) label->SetText(LevelNumberOf(level->LevelText()));
  _defaultLevelObjects.SwitchActivity(level->LevelType() == LevelTypes::Normal);
  // The first fill is set here because the subscription reports only later movement.
  if (engine::Image* bar = _progressBar.Get()) bar->SetFillAmount(level->Progress());
}

void LevelProgressUiController::Hide() {
  _movingSubscription.Reset();
  _currentLevel = nullptr;
}

void LevelProgressUiController::CrowdOnMoving() {
  const LevelBase* level = _currentLevel.Get();
  if (engine::Image* bar = _progressBar.Get(); bar && level) bar->SetFillAmount(level->Progress());
}
