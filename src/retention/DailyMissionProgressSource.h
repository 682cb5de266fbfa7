#pragma once
// Where this game's missions count from: a shown result counts a level played (and won,
// and a boss beaten on a boss level, and the runners that made it to the finish, and the
// coins picked up on the way).
#include <optional>

#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"

class DailyMissionProgressSource : public engine::Behaviour {
  ENGINE_TYPE(DailyMissionProgressSource)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnResultShown(bool isWin);
  static int Balance();

  Subscription _results;
  Subscription _states;
  // The wallet when the current run started; none outside a run.
  std::optional<int> _matchStartBalance;
};
