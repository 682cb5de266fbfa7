#pragma once

class RandomUtils {
 public:
  // A fair coin from the engine generator: an int draw from {0, 1} gives 0.
  static bool RandomBool();
};
