#pragma once
// The win screen's stars: one, two or three lit by the share of the level's runners that made
// it to the finish, in thirds; the rest stay dim. The stars' pop is the screen's show clip.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "ui/IScreenComponent.h"

class ResultStarsUiController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ResultStarsUiController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;

  // A win always earns a star; more than a third of the runners two, more than two thirds
  // three (of at most as many stars as are given). No runners counted gives one.
  static int EarnedStars(int finished, int total, int starsCount = 3);
  int LitStars() const { return _litStars; }

 private:
  std::vector<engine::Ref<engine::Image>> _stars;
  engine::Color _earnedColor{1.f, 0.784f, 0.239f, 1.f};
  engine::Color _missingColor{0.f, 0.f, 0.f, 0.35f};
  int _litStars = 0;
};
