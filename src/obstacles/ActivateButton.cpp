#include "obstacles/ActivateButton.h"

#include "obstacles/ObstacleLog.h"

void ActivateButton::Reflect(engine::Visitor& v) {
  ButtonTriggerBase::Reflect(v);
  v("_obstacles", _obstacles);
}

void ActivateButton::Awake() {
  ButtonTriggerBase::Awake();
  int missing = 0;
  for (const auto& obstacle : _obstacles)
    if (!obstacle) ++missing;
  if (_obstacles.empty()) ObstacleLog::Warning(*this, "operates no obstacle; pressing it opens nothing");
  else if (missing > 0)
    ObstacleLog::Warning(*this, std::to_string(missing) + " of its " + std::to_string(_obstacles.size()) +
                                    " obstacles point at nothing; they are skipped");
}

void ActivateButton::PlayerTeamTrigger(RunningCharacter* character) {
  ButtonTriggerBase::PlayerTeamTrigger(character);
  for (const auto& obstacle : _obstacles)
    if (obstacle) obstacle->TryActivate();
}
