#pragma once
// What a card shows: its state and its two labels.
#include <string>

#include "retention/IdleCardStates.h"

struct IdleCardUpdateData {
  IdleCardStates state = IdleCardStates::Locked;
  std::string levelText;
  std::string priceText;
};
