#include "ui/FinishBoxingScreen.h"

void FinishBoxingScreen::Reflect(engine::Visitor& v) {
  ScreenBase::Reflect(v);
  v("_leftHealthBar", _leftHealthBar);
  v("_rightHealthBar", _rightHealthBar);
}

void FinishBoxingScreen::Show() {
  // SEAM(boxing): when LevelsManager::Instance()->CurrentLevel()->FinishController() is a
  // FinishBoxingController: _leftHealthBar->SetCharacter(its player character) and
  // _rightHealthBar->SetCharacter(its enemy character). Otherwise the bars keep theirs.
  ScreenBase::Show();
}
