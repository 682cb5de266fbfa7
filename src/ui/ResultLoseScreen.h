#pragma once
// The screen after a lost level: the consolation coins and the button that goes on to the
// same level again.
#include "ui/ResultScreenBase.h"

class ResultLoseScreen : public ResultScreenBase {
  ENGINE_TYPE(ResultLoseScreen)

 public:
  Reward* CurrentReward() const override;
  std::string CoinsText() const override;
};
