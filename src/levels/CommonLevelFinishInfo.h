#pragma once
// How a general-purpose level ended.
#include <string>

struct CommonLevelFinishInfo {
  bool IsWin = false;
  std::string FinishType;
};
