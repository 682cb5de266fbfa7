// The engine's tests start with the engine's own types registered, as a game would.
#include <gtest/gtest.h>

#include "platform/scene/PlatformTypes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::RegisterPlatformTypes();
  return RUN_ALL_TESTS();
}
