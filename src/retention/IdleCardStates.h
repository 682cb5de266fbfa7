#pragma once
// How a card offers its next level.

enum class IdleCardStates {
  Unlocked = 0,   // affordable
  Locked = 1,     // not enough coins
  LockedMax = 2,  // last level reached
  ADS = 3,        // free for a rewarded video
};
