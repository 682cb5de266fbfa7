#include "ui/FinishBoxingScreen.h"

#include "finish/FinishBoxingController.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"

void FinishBoxingScreen::Reflect(engine::Visitor& v) {
  ScreenBase::Reflect(v);
  v("_leftHealthBar", _leftHealthBar);
  v("_rightHealthBar", _rightHealthBar);
}

void FinishBoxingScreen::Show() {
  // The bars follow the fight of the level being played; outside a boxing finish they keep
  // whatever they showed.
  LevelBase* level = LevelsManager::HasInstance() ? LevelsManager::Instance()->CurrentLevel() : nullptr;
  if (auto* boxing = level ? dynamic_cast<FinishBoxingController*>(level->FinishController()) : nullptr) {
    if (CharacterHealthBarUi* left = _leftHealthBar.Get()) left->SetCharacter(boxing->TargetCharacter());
    if (CharacterHealthBarUi* right = _rightHealthBar.Get()) right->SetCharacter(boxing->EnemyCharacter());
  }
  ScreenBase::Show();
}
