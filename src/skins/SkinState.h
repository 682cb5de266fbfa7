#pragma once
enum class SkinState {
  Locked = 0,    // not owned
  Unlocked = 1,  // owned, not worn
  Used = 2,      // owned and worn
};
