/*
 * Pins down the engine's axis-aligned box: built from a centre and a full size, stored as half
 * sizes, closed at its faces, and growing to take in points.
 */
#include "platform/render/Bounds.h"

#include <gtest/gtest.h>

using engine::Bounds;
using engine::Vector3;

namespace {

TEST(Bounds, IsACentreAndHalfTheSize) {
  const Bounds box(Vector3(1, 2, 3), Vector3(2, 4, 6));
  EXPECT_EQ(box.extents, Vector3(1, 2, 3));
  EXPECT_EQ(box.Size(), Vector3(2, 4, 6));
  EXPECT_EQ(box.Min(), Vector3(0, 0, 0));
  EXPECT_EQ(box.Max(), Vector3(2, 4, 6));
}

TEST(Bounds, ContainsIncludesTheFaces) {
  const Bounds box(Vector3(0.f), Vector3(2.f));
  struct Case {
    Vector3 point;
    bool inside;
  };
  // {-1, 0.5, 0} lies exactly on the x = -1 face and counts as inside.
  const Case cases[] = {{{0, 0, 0}, true},   {{1, 1, 1}, true},  {{-1, 0.5f, 0}, true},
                        {{1.01f, 0, 0}, false}, {{0, -2, 0}, false}, {{0, 0, 1.5f}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(box.Contains(c.point), c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST(Bounds, EncapsulateGrowsOnlyAsFarAsNeeded) {
  Bounds box(Vector3(0.f), Vector3(2.f));
  box.Encapsulate(Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(box.Min(), Vector3(-1.f));
  EXPECT_EQ(box.Max(), Vector3(1.f));
  // Only x moves, since y = -1 is already on the lower face: the box now has centre (1, 0, 0) and
  // extents (2, 1, 1).
  box.Encapsulate(Vector3(3, -1, 0));
  EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));
  EXPECT_EQ(box.Max(), Vector3(3, 1, 1));
  EXPECT_TRUE(box.Contains(Vector3(3, -1, 0)));
}

}  // namespace
