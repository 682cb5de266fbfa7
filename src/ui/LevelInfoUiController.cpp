/*
 * Copies the current level's caption and type to the screen at each show and does not follow later
 * changes.
 */
#include "ui/LevelInfoUiController.h"

#include "levels/LevelBase.h"
#include "levels/LevelTypes.h"
#include "levels/LevelsManager.h"

void LevelInfoUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_levelText", _levelText);
  v("_bonusLevelSwitchable", _bonusLevelSwitchable);
}

void LevelInfoUiController::Show() {
  const LevelBase* level = LevelsManager::Instance()->CurrentLevel();
  // With no level, the previous caption and decorations stay.
  if (!level) return;
  if (engine::Text* label = _levelText.Get()) label->SetText(level->LevelText());
  _bonusLevelSwitchable.SwitchActivity(level->LevelType() == LevelTypes::Bonus);
}
