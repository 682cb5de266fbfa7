/*
 * Tests the debug shapes for a point and a box by reading the lines they leave in the shared list.
 * That list outlives a single test, so the fixture clears it on both sides. A point is two
 * crossing diagonals that last for a given time, and a box is its edges drawn for one frame.
 */
#include "utils/DebugUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "../GameTestFixture.h"
#include "platform/render/DebugDraw.h"

using engine::Color;
using engine::DebugDraw;
using engine::Vector3;

namespace {

class DebugUtilsTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    DebugDraw::Clear();
  }
  void TearDown() override {
    DebugDraw::Clear();
    GameTestFixture::TearDown();
  }
};

TEST_F(DebugUtilsTest, APointIsAnXOfTwoLinesThroughIt) {
  const Color yellow(1, 1, 0, 1);
  // The last two arguments are duration and size. With size 2 the ends lie at 5 ± 2 in x and 0 ± 2
  // in y, and z stays at 2.
  DebugUtils::DrawPoint(Vector3(5, 0, 2), yellow, 3.f, 2.f);
  const auto& lines = DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from, Vector3(3, -2, 2));
  EXPECT_EQ(lines[0].to, Vector3(7, 2, 2));
  EXPECT_EQ(lines[1].from, Vector3(7, -2, 2));
  EXPECT_EQ(lines[1].to, Vector3(3, 2, 2));
  for (const auto& line : lines) {
    EXPECT_EQ(line.color, yellow);
    EXPECT_EQ(line.duration, 3.f);
  }
}

TEST_F(DebugUtilsTest, APointLastsTenSecondsAtUnitSizeByDefault) {
  DebugUtils::DrawPoint(Vector3(0.f), Color::White());
  ASSERT_EQ(DebugDraw::Lines().size(), 2u);
  EXPECT_EQ(DebugDraw::Lines()[0].to, Vector3(1, 1, 0));
  // Checks on either side of the ten-second default, at 9.5 s and 10.5 s.
  RunSeconds(9.5);
  EXPECT_EQ(DebugDraw::Lines().size(), 2u);
  RunSeconds(1.0);
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST_F(DebugUtilsTest, ABoxIsItsTwelveEdgesForOneFrame) {
  // Centre and full size, so the corners lie at 0 or 2 in x, 0 or 4 in y and 0 or 6 in z.
  const engine::Bounds box(Vector3(1, 2, 3), Vector3(2, 4, 6));
  DebugUtils::DrawGizmos(box, Color::Black());
  const auto& lines = DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 12u);

  // Tuples have an ordering, which the map and set below need for their keys.
  auto key = [](const Vector3& v) { return std::make_tuple(v.x, v.y, v.z); };
  std::map<std::tuple<float, float, float>, int> edgesAtCorner;
  std::set<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>> distinct;
  std::map<float, int> lengths;
  for (const auto& line : lines) {
    ++edgesAtCorner[key(line.from)];
    ++edgesAtCorner[key(line.to)];
    // Sorting the two ends makes an edge the same whichever way it was drawn. The sorted pair
    // refers to temporaries, so it has to be stored within this one statement.
    distinct.insert(std::minmax(key(line.from), key(line.to)));
    ++lengths[engine::math::Distance(line.from, line.to)];
    // Along one axis only.
    const Vector3 d = line.to - line.from;
    EXPECT_EQ((d.x != 0) + (d.y != 0) + (d.z != 0), 1);
    EXPECT_EQ(line.duration, 0.f);
  }
  EXPECT_EQ(distinct.size(), 12u);
  ASSERT_EQ(edgesAtCorner.size(), 8u);
  for (const auto& [corner, count] : edgesAtCorner) {
    // Twelve edges have 24 ends, shared by eight corners, so three meet at each.
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(std::get<0>(corner) == 0.f || std::get<0>(corner) == 2.f);
    EXPECT_TRUE(std::get<1>(corner) == 0.f || std::get<1>(corner) == 4.f);
    EXPECT_TRUE(std::get<2>(corner) == 0.f || std::get<2>(corner) == 6.f);
  }
  EXPECT_EQ(lengths, (std::map<float, int>{{2.f, 4}, {4.f, 4}, {6.f, 4}}));

  RunFrame();
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

}  // namespace
