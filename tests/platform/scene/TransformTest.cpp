/*
 * Checks positions, rotations and parenting of transforms in scenes that run no frames. The
 * expected numbers are worked by hand from parent scale, rotation and offset, and compared within
 * a small tolerance. The tests also cover keeping or dropping the world pose on a change of
 * parent, the refusal of a cycle, and child paths with sibling order.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

// The tolerance absorbs the rounding that rotations leave behind, such as a tiny z where 0 is
// expected.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPoseFollowsParents) {
  Scene scene("T", false);
  auto* parent = scene.CreateGameObject("parent");
  auto* child = scene.CreateGameObject("child");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalRotation(math::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({0, 0, 1});
  // Forward of a parent turned 90 degrees right is +X; scale 2 doubles the offset.
  ExpectNear(child->transform()->Position(), {12, 0, 0});
  ExpectNear(child->transform()->Forward(), {1, 0, 0});
  // The way back undoes all three steps: (12, 0, 0) less the parent's 10 is (2, 0, 0), turned back
  // (0, 0, 2), divided by the scale 2 (0, 0, 1).
  ExpectNear(parent->transform()->InverseTransformPoint(child->transform()->Position()), {0, 0, 1});

  child->transform()->SetPosition({10, 4, 0});
  // The world offset from the parent is (0, 4, 0). A turn about Y leaves it alone and the scale of
  // 2 halves it.
  ExpectNear(child->transform()->LocalPosition(), {0, 2, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPoseWhenAsked) {
  Scene scene("T", false);
  auto* a = scene.CreateGameObject("a");
  auto* b = scene.CreateGameObject("b");
  a->transform()->SetLocalPosition({5, 0, 0});
  b->transform()->SetLocalPosition({1, 1, 1});
  b->transform()->SetParent(a->transform(), true);
  ExpectNear(b->transform()->Position(), {1, 1, 1});
  // Keeping the world pose moves the difference into the local one: 1 - 5 = -4 in x.
  ExpectNear(b->transform()->LocalPosition(), {-4, 1, 1});
  EXPECT_EQ(scene.Roots().size(), 1u);
  // With false the local pose is kept instead, so the old local (-4, 1, 1) becomes the world
  // position.
  b->transform()->SetParent(nullptr, false);
  ExpectNear(b->transform()->Position(), {-4, 1, 1});
  EXPECT_EQ(scene.Roots().size(), 2u);
  // A parent cannot become its own descendant's child.
  a->transform()->SetParent(b->transform());
  // a now hangs under b, so this request would close a loop. It is ignored and b stays a root.
  b->transform()->SetParent(a->transform());
  EXPECT_EQ(b->transform()->Parent(), nullptr);
}

TEST(TransformTest, EulerAnglesRoundTripInEngineOrder) {
  struct Case {
    Vector3 euler;
  } cases[] = {{{0, 0, 0}}, {{30, 0, 0}}, {{0, 45, 0}}, {{0, 0, 60}}, {{10, 20, 30}}, {{350, 100, 5}}};
  for (const auto& c : cases) {
    Vector3 back = math::EulerAngles(math::Euler(c.euler));
    // Different angles can name the same rotation, as 350 and -10 degrees do, so the rotations are
    // compared and not the three numbers.
    Quaternion a = math::Euler(c.euler), b = math::Euler(back);
    EXPECT_NEAR(math::Angle(a, b), 0.f, 0.05f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  // Z first, then X, then Y: pitch 90 then yaw 90 points forward at -Y... check a known vector.
  ExpectNear(math::Euler(0, 90, 0) * math::Forward(), {1, 0, 0});
  ExpectNear(math::Euler(-90, 0, 0) * math::Forward(), {0, 1, 0});
}

TEST(TransformTest, FindWalksChildPathsAndSiblingOrder) {
  Scene scene("T", false);
  auto* root = scene.CreateGameObject("root");
  auto* a = scene.CreateGameObject("a");
  auto* b = scene.CreateGameObject("b");
  auto* c = scene.CreateGameObject("c");
  a->transform()->SetParent(root->transform());
  b->transform()->SetParent(root->transform());
  c->transform()->SetParent(b->transform());
  EXPECT_EQ(root->transform()->Find("b/c"), c->transform());
  EXPECT_EQ(root->transform()->Find("x"), nullptr);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  // b moves from index 1 to 0, ahead of a.
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), b->transform());
}

}  // namespace
