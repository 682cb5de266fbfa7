/*
 * Tests a component that copies a target's world position and rotation onto its own object once
 * per frame. The target comes from the authored _target field or from SetTarget, and can be
 * replaced or cleared at any time. Tests place the objects, run frames and compare poses, since
 * nothing is copied until a frame runs. With no target, the object stays where it was.
 */
#include "utils/AttachedSceneObject.h"

#include <gtest/gtest.h>

#include "../GameTestFixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Moves its object every frame in the update phase, as gameplay code does.
class Walker : public engine::Behaviour {
  ENGINE_TYPE(Walker)

 public:
  void Update() override {
    transform()->Translate(Vector3(0, 0, 1), true);
    transform()->Rotate(Vector3(0, 10, 0), true);
  }
};

class AttachedSceneObjectTest : public GameTestFixture {
 protected:
  // Compares world poses with a small tolerance, because composing rotations through parents
  // leaves rounding errors.
  static void ExpectSamePose(engine::Transform* a, engine::Transform* b, const char* what) {
    EXPECT_LT(engine::math::Distance(a->Position(), b->Position()), 1e-4f) << what;
    EXPECT_LT(engine::math::Angle(a->Rotation(), b->Rotation()), 0.01f) << what;
  }
};

TEST_F(AttachedSceneObjectTest, FollowsTheTargetAfterTheFrameUpdates) {
  // The follower is made first, so its own update would run before the target moves.
  auto* follower = CreateWith<AttachedSceneObject>("Effect");
  // The target must exist under this name before ApplyFields runs, as the field refers to it by
  // "Runner".
  GameObject* target = GameObject::Create("Runner");
  target->transform()->SetPosition(Vector3(3, 0, 5));
  target->AddComponent<Walker>();
  ASSERT_TRUE(ApplyFields(follower, {{"_target", "Runner"}}).empty());

  for (int frame = 1; frame <= 3; ++frame) {
    RunFrame();
    ExpectSamePose(follower->transform(), target->transform(), "after a frame");
  }
  // Walker moves one unit along world z per frame, whatever its turning, so three frames take z
  // from 5 to 8. A follower that copied before the target's update would be one step behind, at 7.
  EXPECT_NEAR(follower->transform()->Position().z, 8.f, 1e-4f);
}

TEST_F(AttachedSceneObjectTest, CopiesTheWorldPoseWhateverTheParents) {
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition(Vector3(-4, 2, 0));
  // The offset and turned parent makes local and world poses differ, so copying the world values
  // into the local ones would fail. The hand is nested as well, which does the same for the
  // reading side.
  holder->transform()->SetRotation(engine::math::Euler(0, 90, 0));
  auto* follower = CreateWith<AttachedSceneObject>("Effect");
  follower->transform()->SetParent(holder->transform(), false);

  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetPosition(Vector3(10, 0, 0));
  arm->transform()->SetRotation(engine::math::Euler(30, 0, 0));
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetParent(arm->transform(), false);
  hand->transform()->SetLocalPosition(Vector3(0, 1, 0));
  follower->SetTarget(hand->transform());

  RunFrame();
  ExpectSamePose(follower->transform(), hand->transform(), "nested");
  // Following changes the pose only and leaves the object under its own parent.
  EXPECT_EQ(follower->transform()->Parent(), holder->transform());
}

TEST_F(AttachedSceneObjectTest, WithoutATargetOrOnceItIsGoneTheObjectStays) {
  auto* lonely = CreateWith<AttachedSceneObject>("Lonely");
  lonely->transform()->SetPosition(Vector3(1, 2, 3));
  RunFrames(2);
  EXPECT_EQ(lonely->transform()->Position(), Vector3(1, 2, 3));

  auto* follower = CreateWith<AttachedSceneObject>("Effect");
  GameObject* target = GameObject::Create("Runner");
  target->transform()->SetPosition(Vector3(0, 0, 7));
  follower->SetTarget(target->transform());
  RunFrame();
  engine::Object::Destroy(target);
  RunFrames(2);
  // A destroyed target reads as null rather than as a dangling pointer, and the follower keeps the
  // last pose it copied.
  EXPECT_EQ(follower->Target(), nullptr);
  EXPECT_EQ(follower->transform()->Position(), Vector3(0, 0, 7));
}

TEST_F(AttachedSceneObjectTest, ATargetGivenLaterIsFollowedAndClearingItStops) {
  auto* follower = CreateWith<AttachedSceneObject>("Effect");
  // A frame without a target comes first, to show that the component still picks one up
  // afterwards.
  RunFrame();
  GameObject* target = GameObject::Create("Runner");
  target->transform()->SetPosition(Vector3(5, 0, 0));
  follower->SetTarget(target->transform());
  RunFrame();
  EXPECT_EQ(follower->transform()->Position(), Vector3(5, 0, 0));

  follower->SetTarget(nullptr);
  // Moving the old target after clearing it tells a stopped follower, still at 5, from one that
  // would go on to 9.
  target->transform()->SetPosition(Vector3(9, 0, 0));
  RunFrame();
  EXPECT_EQ(follower->transform()->Position(), Vector3(5, 0, 0));
}

}  // namespace
