// The game's tests start with every type of the engine and the game registered, as the
// game's start-up does.
#include <gtest/gtest.h>

#include "flow/GameTypes.h"
#include "platform/scene/PlatformTypes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::RegisterPlatformTypes();
  RegisterGameTypes();
  return RUN_ALL_TESTS();
}
