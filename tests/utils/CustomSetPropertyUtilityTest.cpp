/*
 * Tests setters that store a new value only when it differs and return whether they did. What
 * counts as different depends on the setter: colours are compared approximately, plain values by
 * equality, and pointers by the object they refer to. The tests check both the returned flag and
 * the stored value.
 */
#include "utils/CustomSetPropertyUtility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "utils/MinMaxFloat.h"

namespace {

using engine::Color;

TEST(CustomSetPropertyUtility, SetColorIgnoresApproximatelyEqualColours) {
  Color current(0.2f, 0.4f, 0.6f, 1.f);
  EXPECT_FALSE(CustomSetPropertyUtility::SetColor(current, Color(0.2f, 0.4f, 0.6f, 1.f)));
  // Floats near 0.2 are about 1.5e-8 apart, so this sum rounds to the next float: a real
  // difference, but too small to count.
  EXPECT_FALSE(CustomSetPropertyUtility::SetColor(current, Color(0.2f + 1e-8f, 0.4f, 0.6f, 1.f)));
  EXPECT_EQ(current, Color(0.2f, 0.4f, 0.6f, 1.f));
}

TEST(CustomSetPropertyUtility, SetColorReplacesWhenAnyChannelDiffers) {
  const Color base(0.2f, 0.4f, 0.6f, 1.f);
  // Each row changes one channel, alpha included, so a comparison that left out a channel would
  // fail on its row.
  const Color changed[] = {Color(0.3f, 0.4f, 0.6f, 1.f), Color(0.2f, 0.5f, 0.6f, 1.f),
                           Color(0.2f, 0.4f, 0.7f, 1.f), Color(0.2f, 0.4f, 0.6f, 0.5f)};
  for (const Color& next : changed) {
    // A fresh copy for each row keeps an earlier replacement from hiding a missed one.
    Color current = base;
    EXPECT_TRUE(CustomSetPropertyUtility::SetColor(current, next));
    EXPECT_EQ(current, next);
  }
}

TEST(CustomSetPropertyUtility, SetStructReplacesOnlyDifferentValues) {
  int number = 3;
  EXPECT_FALSE(CustomSetPropertyUtility::SetStruct(number, 3));
  EXPECT_TRUE(CustomSetPropertyUtility::SetStruct(number, 4));
  EXPECT_EQ(number, 4);

  float speed = 1.f;
  // The new value is a double and is converted to the target's type; 2.5 is exact in both.
  EXPECT_TRUE(CustomSetPropertyUtility::SetStruct(speed, 2.5));
  EXPECT_EQ(speed, 2.5f);

  MinMaxFloat range{1.f, 2.f};
  EXPECT_FALSE(CustomSetPropertyUtility::SetStruct(range, MinMaxFloat{1.f, 2.f}));
  EXPECT_TRUE(CustomSetPropertyUtility::SetStruct(range, MinMaxFloat{1.f, 3.f}));
  EXPECT_EQ(range.Max, 3.f);
}

TEST(CustomSetPropertyUtility, SetClassComparesIdentity) {
  // Equal text in a separate object: replacing one by the other must count as a change.
  auto first = std::make_shared<std::string>("skin");
  auto twin = std::make_shared<std::string>("skin");
  std::shared_ptr<std::string> current;

  // Null over null is no change, while moving to or from null is one.
  EXPECT_FALSE(CustomSetPropertyUtility::SetClass(current, nullptr));
  EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, first));
  EXPECT_EQ(current, first);
  EXPECT_FALSE(CustomSetPropertyUtility::SetClass(current, first));
  EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, twin));
  EXPECT_EQ(current, twin);
  EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, nullptr));
  EXPECT_EQ(current, nullptr);
}

TEST(CustomSetPropertyUtility, SetClassWorksOnRawPointers) {
  // Equal numbers at different addresses, so comparing the values pointed to would wrongly report
  // no change.
  int a = 1, b = 1;
  int* current = nullptr;
  EXPECT_FALSE(CustomSetPropertyUtility::SetClass(current, nullptr));
  EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, &a));
  EXPECT_FALSE(CustomSetPropertyUtility::SetClass(current, &a));
  EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, &b));
  EXPECT_EQ(current, &b);
  EXPECT_TRUE(CustomSetPropertyUtility::SetClass(current, nullptr));
  EXPECT_EQ(current, nullptr);
}

}  // namespace
