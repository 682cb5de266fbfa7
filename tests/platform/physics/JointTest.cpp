/*
 * Runs fixed, hinge and character joints in a live physics world and measures where the jointed
 * bodies end up. The swing and twist tests hang a small bob from a pivot through Bob, set the
 * joint up, push or spin the body, then step one frame at a time and record the extreme angle.
 * Swing and Offset read the transform, so the joint is judged by the motion it allows. The
 * remaining tests cover joints that lack a body, lose their connected body or are given unusable
 * settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestWorld.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/runtime/Log.h"

namespace physics_test {
namespace {

// A bob of radius 0.25 hanging 1 unit below a pivot at (0, 5, 0).
class JointTest : public PhysicsTest {
 protected:
  // The anchor is in the bob's own space, so (0, 4, 0) plus (0, 1, 0) puts the pivot at (0, 5, 0).
  // No connected body is set, which ties the bob to the world. Sphere adds the Rigidbody by
  // default, and its angular drag is cleared so that it does not damp the swing.
  template <class J>
  J* Bob(const std::string& name = "Bob") {
    SphereCollider* bob = Sphere(name, {0, 4, 0}, 0.25f);
    bob->GetComponent<Rigidbody>()->SetAngularDrag(0);
    J* joint = bob->gameObject()->AddComponent<J>();
    joint->SetAnchor({0, 1, 0});
    return joint;
  }
  // The pivot is written out here, so this and Swing only make sense for joints made by Bob.
  static Vector3 Offset(Joint* j) { return j->transform()->Position() - Vector3(0, 5, 0); }
  // Angle of the bob away from straight down, in degrees.
  static float Swing(Joint* j) {
    // Normalising keeps a small stretch of the joint out of the angle: an offset of (1, 0, 0)
    // gives acos(0) = 90 degrees. The clamp is needed because rounding can take the cosine just
    // past 1, where acos returns NaN. The result has no sign.
    Vector3 d = glm::normalize(Offset(j));
    return std::acos(math::Clamp(-d.y, -1.f, 1.f)) * math::Rad2Deg;
  }
};

TEST_F(JointTest, FixedJointsHoldBodiesToTheWorldAndToEachOther) {
  BoxCollider* top = Box("Top", {0, 5, 0}, {1, 1, 1}, true);
  top->gameObject()->AddComponent<FixedJoint>();
  // The upper box ends at y = 4.5 and this one starts at y = 4, so it is the joint that holds it
  // up and not contact.
  BoxCollider* below = Box("Below", {0, 3.5f, 0}, {1, 1, 1}, true);
  below->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(top->GetComponent<Rigidbody>());
  // In 100 steps a free body would fall about 19.8 units, far outside the tolerances below.
  Frames(100);
  EXPECT_EQ(world->JointCount(), 2);
  EXPECT_NEAR(top->transform()->Position().y, 5.f, 0.02f);
  EXPECT_NEAR(below->transform()->Position().y, 3.5f, 0.05f);
  EXPECT_NEAR(math::Angle(below->transform()->Rotation(), math::Identity()), 0.f, 1.f);
}

TEST_F(JointTest, AHingeSwingsAroundItsAxisAndStaysOnItsRadius) {
  HingeJoint* hinge = Bob<HingeJoint>();
  hinge->SetAxis({0, 0, 1});
  Rigidbody* body = hinge->GetComponent<Rigidbody>();
  // By energy alone, 4 m/s lifts the bob 16 / 19.62 = 0.82 units, a swing of about 79 degrees,
  // which leaves room above the 60 asked for below.
  body->SetVelocity({4, 0, 0});
  float widest = 0;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    widest = std::max(widest, Swing(hinge));
    EXPECT_NEAR(glm::length(Offset(hinge)), 1.f, 0.03f);
    EXPECT_NEAR(hinge->transform()->Position().z, 0.f, 1e-3f);
  }
  EXPECT_GT(widest, 60.f);
}

TEST_F(JointTest, HingeLimitsBoundTheAngle) {
  HingeJoint* hinge = Bob<HingeJoint>();
  hinge->SetAxis({0, 0, 1});
  hinge->SetUseLimits(true);
  hinge->SetLimits({-20, 20});
  Rigidbody* body = hinge->GetComponent<Rigidbody>();
  body->SetVelocity({4, 0, 0});
  // Two steps at 4 m/s turn the bob about 0.16 rad, or 9 degrees: enough to show the sign of the
  // angle before the limit at 20 is reached.
  Frames(2);
  // Pushed towards +x, the bob turns positively around +z.
  EXPECT_GT(hinge->Angle(), 1.f);
  float highest = -180, lowest = 180;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    highest = std::max(highest, hinge->Angle());
    lowest = std::min(lowest, hinge->Angle());
    // The bob strays a little off its radius at a limit, so allow some difference.
    EXPECT_NEAR(Swing(hinge), std::fabs(hinge->Angle()), 3.f);
  }
  // The upper bound allows 4 degrees of give at the limit. The lower bound on the same value shows
  // that the bob really got near the limit.
  EXPECT_LT(highest, 24.f);
  EXPECT_GT(highest, 15.f);
  EXPECT_GT(lowest, -24.f);
}

struct SwingCase {
  const char* name;
  Vector3 push;
  float limit;  // the swing limit that applies to that push
};

class CharacterSwingTest : public JointTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(CharacterSwingTest, SwingStaysInsideTheCone) {
  CharacterJoint* joint = Bob<CharacterJoint>();
  joint->SetAxis({0, 1, 0});       // along the limb, towards the pivot
  joint->SetSwingAxis({0, 0, 1});  // swing1 turns around z: a push along x
  // The first limit is for the turn around the swing axis, the second for the turn around the
  // remaining axis. Unlimited, the pushes of 2 and 3.5 m/s would swing the bob to about 37 and 68
  // degrees, so both are large enough to run into their limits of 20 and 45.
  joint->SetSwingLimits(20, 45);
  joint->GetComponent<Rigidbody>()->SetVelocity(GetParam().push);
  float widest = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    widest = std::max(widest, Swing(joint));
    EXPECT_NEAR(glm::length(Offset(joint)), 1.f, 0.05f);
  }
  // Bullet's cone limit gives a little at speed.
  EXPECT_LT(widest, GetParam().limit + 6.f);
  // Without a lower bound, a joint that held the bob rigid would pass too.
  EXPECT_GT(widest, GetParam().limit - 3.f);
}

INSTANTIATE_TEST_SUITE_P(Joint, CharacterSwingTest,
                         ::testing::Values(SwingCase{"AroundSwingAxis", {2, 0, 0}, 20.f},
                                           SwingCase{"AroundTheOtherAxis", {0, 0, 3.5f}, 45.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TwistCase {
  const char* name;
  float spin;  // rad/s around the limb
  float limit;
};

class CharacterTwistTest : public JointTest, public ::testing::WithParamInterface<TwistCase> {};

TEST_P(CharacterTwistTest, TwistStaysBetweenItsLimits) {
  CharacterJoint* joint = Bob<CharacterJoint>();
  joint->SetAxis({0, 1, 0});
  joint->SetSwingAxis({0, 0, 1});
  // The limits differ in size, so a joint that swapped them or flipped the sign would fail. A free
  // spin of 6 rad/s over 20 steps covers 2.4 rad, about 137 degrees, which is past either one.
  joint->SetTwistLimits(-10, 40);
  Rigidbody* body = joint->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetAngularVelocity({0, GetParam().spin, 0});
  // The furthest it turns before the limit sends it back.
  float extreme = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    Quaternion q = joint->transform()->Rotation();
    // This holds for a turn around y alone, where q.y = sin(a / 2) and q.w = cos(a / 2). At 40
    // degrees they are 0.342 and 0.940, atan2 gives 20 degrees and doubling restores 40.
    float twist = 2.f * std::atan2(q.y, q.w) * math::Rad2Deg;
    if (std::fabs(twist) > std::fabs(extreme)) extreme = twist;
  }
  EXPECT_NEAR(extreme, GetParam().limit, 5.f);
}

INSTANTIATE_TEST_SUITE_P(Joint, CharacterTwistTest,
                         ::testing::Values(TwistCase{"Positive", 6.f, 40.f}, TwistCase{"Negative", -6.f, -10.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointTest, AJointWithoutARigidbodyIsReportedAndDoesNothing) {
  LogCapture log;
  GameObject* lonely = Object("Lonely", {0, 0, 0});
  lonely->AddComponent<BoxCollider>();
  lonely->AddComponent<HingeJoint>();
  Frames(3);
  // Three frames but one message: the report must not repeat each frame.
  EXPECT_EQ(log.Count("needs a Rigidbody"), 1) << log.Text();
  EXPECT_EQ(world->JointCount(), 0);
}

TEST_F(JointTest, AJointWaitsForItsConnectedBodyAndEndsWithIt) {
  BoxCollider* anchorBox = Box("Anchor", {0, 5, 0}, {1, 1, 1}, true);
  Rigidbody* anchor = anchorBox->GetComponent<Rigidbody>();
  // Kinematic, so that the anchor itself stays up without a joint of its own.
  anchor->SetIsKinematic(true);
  FixedJoint* joint = Box("Hanging", {0, 3.5f, 0}, {1, 1, 1}, true)->gameObject()->AddComponent<FixedJoint>();
  joint->SetConnectedBody(anchor);
  anchor->SetEnabled(false);
  Frames(5);
  EXPECT_FALSE(joint->IsActiveInWorld());
  EXPECT_LT(joint->transform()->Position().y, 3.5f);

  anchor->SetEnabled(true);
  // The box fell while the joint was inactive. Its place and speed are restored so that the next
  // check measures the joint and not the earlier fall.
  joint->GetComponent<Rigidbody>()->SetPosition({0, 3.5f, 0});
  joint->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  Frames(20);
  EXPECT_TRUE(joint->IsActiveInWorld());
  EXPECT_NEAR(joint->transform()->Position().y, 3.5f, 0.02f);

  Object::Destroy(anchorBox->gameObject());
  // Twenty steps of free fall drop the box about 0.82, to roughly 2.68, which is below the bound
  // of 3.
  Frames(20);
  EXPECT_FALSE(joint->IsActiveInWorld());
  EXPECT_EQ(joint->ConnectedBody(), nullptr);
  EXPECT_LT(joint->transform()->Position().y, 3.f);
}

TEST_F(JointTest, BadJointValuesAreReportedAndRepaired) {
  LogCapture log;
  HingeJoint* hinge = Bob<HingeJoint>();
  hinge->SetAxis({0, 0, 0});
  hinge->SetLimits({30, -30});
  EXPECT_EQ(hinge->Axis(), Vector3(1, 0, 0));
  EXPECT_EQ(hinge->Limits(), (JointLimits{-30, 30}));
  CharacterJoint* character = Bob<CharacterJoint>("Other");
  // A swing axis parallel to the main axis leaves the swing plane undefined, so the joint has to
  // pick another. For unit axes a cross product longer than 0.5 means they are more than 30
  // degrees apart.
  character->SetSwingAxis(character->Axis());
  EXPECT_GT(glm::length(glm::cross(character->Axis(), character->SwingAxis())), 0.5f);
  character->SetTwistLimits(50, -50);
  EXPECT_EQ(character->LowTwistLimit(), -50.f);
  // Four unusable settings were given, so four messages are expected and the ordinary setup in Bob
  // adds none.
  EXPECT_EQ(log.Count("Joint on"), 4) << log.Text();
}

}  // namespace
}  // namespace physics_test
