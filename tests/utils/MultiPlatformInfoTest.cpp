/*
 * Checks that a setting built from two platform values yields the first one, and that a
 * default-built setting yields zero or an empty string.
 */
#include "utils/MultiPlatformInfo.h"

#include <gtest/gtest.h>

#include "utils/MultiPlatformFloatInfo.h"
#include "utils/MultiPlatformIntInfo.h"
#include "utils/MultiPlatformStringInfo.h"

namespace {

TEST(MultiPlatformInfo, ValueIsTheAndroidValue) {
  EXPECT_EQ(MultiPlatformFloatInfo(1.5f, 2.5f).Value(), 1.5f);
  EXPECT_EQ(MultiPlatformIntInfo(3, 4).Value(), 3);
  EXPECT_EQ(MultiPlatformStringInfo("play-key", "app-key").Value(), "play-key");
  EXPECT_EQ(MultiPlatformIntInfo().Value(), 0);
  EXPECT_EQ(MultiPlatformStringInfo().Value(), "");
}

}  // namespace
