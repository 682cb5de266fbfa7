/*
 * Lights the win screen's stars from the current level's finisher and runner counts: Show gets the
 * number from EarnedStars, keeps it in _litStars and colours each image by its index.
 */
#include "ui/ResultStarsUiController.h"

#include <algorithm>

#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"

void ResultStarsUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_stars", _stars);
  v("_earnedColor", _earnedColor);
  v("_missingColor", _missingColor);
}

int ResultStarsUiController::EarnedStars(int finished, int total, int starsCount) {
  if (starsCount <= 0) return 0;
  if (total <= 0 || finished <= 0) return 1;
  // Compared in whole numbers: exactly a third is still one star.
  const long long share = static_cast<long long>(std::min(finished, total)) * starsCount;
  // With 10 runners and 3 stars, 3 finished give a share of 9, not above 10, so one star; 4 give
  // 12 and two stars; 7 give 21, above 20, and three.
  int stars = 1;
  for (int step = 1; step < starsCount; ++step)
    if (share > static_cast<long long>(total) * step) stars = step + 1;
  return stars;
}

void ResultStarsUiController::Show() {
  const LevelBase* level = LevelsManager::Instance()->CurrentLevel();
  const int count = static_cast<int>(_stars.size());
  _litStars = EarnedStars(level ? level->FinishedCharactersCount() : 0, level ? level->CharactersCount() : 0, count);
  for (int i = 0; i < count; ++i)
    if (engine::Image* star = _stars[static_cast<size_t>(i)].Get()) star->SetColor(i < _litStars ? _earnedColor : _missingColor);
}
