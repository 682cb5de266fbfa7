#pragma once
// Names of finish kinds; kept for authored data, no game code branches on them.
struct FinishTypes {
  static constexpr const char* Default = "Default";
};
