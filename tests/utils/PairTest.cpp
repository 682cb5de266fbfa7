/*
 * Checks a two-item value type that can be printed, compared, and read by run-time index or by
 * compile-time position. The run-time index needs both items to share a type, so mixed pairs are
 * reached through get instead.
 */
#include "utils/Pair.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace {

TEST(Pair, PrintsBothItemsInParentheses) {
  EXPECT_EQ((Pair<int, int>(1, 2)).ToString(), "(1, 2)");
  EXPECT_EQ((Pair<std::string, float>("coins", 2.5f)).ToString(), "(coins, 2.5)");
  std::ostringstream out;
  out << Pair<int, std::string>(-3, "x");
  EXPECT_EQ(out.str(), "(-3, x)");
  EXPECT_EQ((Pair<int, int>()).ToString(), "(0, 0)");
}

TEST(Pair, IndexReadsAndWritesTheItems) {
  Pair<int, int> pair(7, 9);
  EXPECT_EQ((Pair<int, int>::Length()), 2);
  EXPECT_EQ(pair[0], 7);
  EXPECT_EQ(pair[1], 9);
  pair[1] = 4;
  EXPECT_EQ(pair.Item2, 4);
  // The const reference exercises the read-only index operator and sees the write made through the
  // pair itself.
  const Pair<int, int>& view = pair;
  EXPECT_EQ(view[1], 4);
}

TEST(Pair, IndexOutsideZeroAndOneFails) {
  Pair<int, int> pair(1, 2);
  const Pair<int, int>& view = pair;
  // Both neighbours of the valid range 0 to 1 are tried, on the mutable and the const operator.
  for (int index : {-1, 2, 100}) {
    EXPECT_THROW(pair[index], std::out_of_range) << index;
    EXPECT_THROW(view[index], std::out_of_range) << index;
  }
  try {
    pair[2];
  } catch (const std::out_of_range& e) {
    // The message has to name the bad index.
    EXPECT_NE(std::string(e.what()).find("2"), std::string::npos);
  }
}

TEST(Pair, GetReachesItemsOfDifferentTypes) {
  Pair<std::string, int> pair("level", 3);
  pair.get<1>() += 1;
  EXPECT_EQ(pair.get<0>(), "level");
  EXPECT_EQ(pair.Item2, 4);
  EXPECT_EQ(pair, (Pair<std::string, int>("level", 4)));
}

}  // namespace
