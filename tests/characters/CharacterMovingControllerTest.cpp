/*
 * Drives the mover through its two modes and checks position, facing and animator speed. In the
 * first, Move and Stop set a velocity that physics carries out within the side limits; in the
 * second, MovePath leads the character along points for a given time and ignores Move until it
 * ends. A stopped character is held in place until a force through the mover or a new move
 * releases it. Results appear only after frames have run, though velocity and animator speed
 * change at once.
 */
#include <cmath>
#include <vector>

#include "CharacterTestRig.h"
#include "utils/BezierUtils.h"

namespace characters_test {
namespace {

// Adds nothing to the rig; it only gives these tests a suite name of their own.
class CharacterMovingTest : public CharacterTest {};

TEST(MoveInfoTest, StopHoldsTheCharacterFacingForward) {
  const MoveInfo stop = MoveInfo::Stop();
  EXPECT_EQ(stop.Velocity, engine::Vector3(0.f));
  EXPECT_EQ(stop.Forward, engine::Vector3(0, 0, 1));
  EXPECT_TRUE(stop.IsSlowDowning);
}

// The order is dropped entirely: no velocity, no movement, and no speed sent to the animator.
TEST_F(CharacterMovingTest, NeutralCharactersIgnoreMoveOrders) {
  Runner r = MakeInitialized("Neutral", CharacterTeam::None, CharacterColorType::None);
  r.moving->Move({engine::Vector3(0, 0, 5), engine::Vector3(0, 0, 1), false});
  RunFrames(5);
  EXPECT_EQ(r.moving->CurrentVelocity(), engine::Vector3(0.f));
  EXPECT_EQ(r.character->transform()->Position(), engine::Vector3(0.f));
  EXPECT_TRUE(r.animator->speeds.empty());
}

TEST_F(CharacterMovingTest, MoveSetsVelocityFacingAndAnimatorSpeed) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  // Widened so the side limit does not cut off the 3 units of sideways travel.
  r.moving->SetMaxSideOffset(10.f);
  r.moving->Move({engine::Vector3(3, 0, 4), engine::Vector3(0.6f, 0, 0.8f), false});
  EXPECT_EQ(r.moving->CurrentVelocity(), engine::Vector3(3, 0, 4));
  EXPECT_EQ(r.moving->TargetForward(), engine::Vector3(0.6f, 0, 0.8f));
  ASSERT_FALSE(r.animator->speeds.empty());
  // The animator gets the length of the velocity: (3, 0, 4) has length 5.
  EXPECT_FLOAT_EQ(r.animator->speeds.back(), 5.f);
  RunSeconds(1.0);
  // One second at that velocity should end close to (3, 0, 4).
  const engine::Vector3 p = r.character->transform()->Position();
  EXPECT_NEAR(p.x, 3.f, 0.05f);
  EXPECT_NEAR(p.z, 4.f, 0.05f);
  EXPECT_GT(glm::dot(r.rotation->Forward(), engine::Vector3(0.6f, 0, 0.8f)), 0.99f) << "turned toward the facing";
}

TEST_F(CharacterMovingTest, SideLimitsHoldTheCharacterOnTheTrack) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  r.moving->SetMaxSideOffset(1.5f);
  r.moving->Move({engine::Vector3(6, 0, 1), engine::Vector3(0, 0, 1), false});
  RunSeconds(1.0);
  // At speed 6 one step of 1/60 second covers 0.1, so x may reach 1.6 before the correction.
  EXPECT_LE(r.character->transform()->Position().x, 1.5f + 6.f / 60.f + 1e-4f)
      << "at most one step past the edge before it is put back";

  // Pushed far beyond either edge: back on the edge at the next physics step.
  for (float side : {-1.f, 1.f}) {
    // Without the stop, the leftover sideways velocity would carry the character off the edge
    // again.
    r.moving->Stop();
    r.character->transform()->SetPosition({side * 4.f, 0, 2});
    RunFrame();
    EXPECT_FLOAT_EQ(r.character->transform()->Position().x, side * 1.5f);
  }
}

// Being held means more than having zero velocity: an impulse applied directly to the body must
// not move the character. Only calls through the mover, AddForce or a Move that is not a stop, let
// it go.
TEST_F(CharacterMovingTest, StoppedCharacterIsHeldUntilTheNextOrder) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  r.moving->Move({engine::Vector3(0, 0, 3), engine::Vector3(0, 0, 1), false});
  RunFrames(10);
  r.moving->Stop();
  EXPECT_EQ(r.moving->CurrentVelocity(), engine::Vector3(0.f));
  EXPECT_FLOAT_EQ(r.animator->speeds.back(), 0.f);
  const engine::Vector3 held = r.character->transform()->Position();

  // A push from outside (a collision impulse) does not slide it.
  r.body->AddForce(engine::Vector3(0, 0, 50), engine::ForceMode::Impulse);
  RunFrames(10);
  EXPECT_NEAR(glm::length(r.character->transform()->Position() - held), 0.f, 1e-4f);

  // A force through the mover releases the hold.
  r.moving->AddForce(engine::Vector3(0, 0, 600));
  // The hold ends with the call itself, before a frame has run.
  EXPECT_FALSE(r.moving->IsSlowDowning());
  RunFrames(5);
  EXPECT_GT(r.character->transform()->Position().z, held.z + 0.05f);

  // So does a move that is not a stop.
  r.moving->Stop();
  const engine::Vector3 again = r.character->transform()->Position();
  r.moving->Move({engine::Vector3(0, 0, 2), engine::Vector3(0, 0, 1), false});
  RunFrames(30);
  // Thirty frames at speed 2 cover about 1 unit, so 0.5 leaves a wide margin.
  EXPECT_GT(r.character->transform()->Position().z, again.z + 0.5f);
}

TEST_F(CharacterMovingTest, OnMovingReportsThePositionEveryFrame) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  std::vector<engine::Vector3> reported;
  r.moving->OnMoving.Subscribe([&](engine::Vector3 p) { reported.push_back(p); });
  r.moving->Move({engine::Vector3(0, 0, 6), engine::Vector3(0, 0, 1), false});
  RunFrames(4);
  ASSERT_EQ(reported.size(), 4u);
  EXPECT_LT(reported.front().z, reported.back().z);
  // The last report equals the final position, so reports are sent after the frame's movement and
  // do not lag one step behind.
  EXPECT_EQ(reported.back(), r.character->transform()->Position());
}

// Follows one jump from start to landing: Move is ignored on the way, the completion callback runs
// once, and the look-forward setting and Move return afterwards.
TEST_F(CharacterMovingTest, JumpAlongACurveIgnoresTheCrowdAndEndsStanding) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  r.moving->SetMaxSideOffset(10.f);
  r.rotation->SetLocalEulerAngles({0, 40, 0});
  const engine::Vector3 start(0, 0, 0), control(0, 3, 3), end(0, 0, 6);
  // 1.1 asks for the whole curve, ending exactly on its end point.
  const std::vector<engine::Vector3> points = BezierUtils::GetBezierPoints(start, control, end, 10, 1.1f);
  ASSERT_EQ(points.size(), 10u);
  ASSERT_EQ(points.back(), end);

  int completed = 0;
  // Half a second for the whole path, with 1.5 as the animator speed meanwhile.
  r.moving->MovePath(points, 0.5f, [&] { ++completed; }, 1.5f);
  EXPECT_TRUE(r.moving->IsMovingOnPath());
  EXPECT_TRUE(r.moving->ShouldLookForward());
  EXPECT_FLOAT_EQ(r.animator->speeds.back(), 1.5f);

  RunSeconds(0.25);
  r.moving->Move({engine::Vector3(5, 0, 0), engine::Vector3(1, 0, 0), false});
  EXPECT_EQ(r.moving->CurrentVelocity(), engine::Vector3(0.f)) << "crowd orders wait for the path";
  const engine::Vector3 mid = r.character->transform()->Position();
  // The curve peaks at 1.5 in the middle, half the height of its control point, so 1 is clearly
  // airborne.
  EXPECT_GT(mid.y, 1.f) << "in the air half way";
  EXPECT_NEAR(mid.x, 0.f, 1e-4f);
  EXPECT_GT(glm::dot(r.rotation->Forward(), engine::Vector3(0, 0, 1)), 0.5f) << "looks where it goes";
  EXPECT_EQ(completed, 0);

  // Brings the total to 0.55 seconds, just past the path's 0.5.
  RunSeconds(0.3);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(r.moving->IsMovingOnPath());
  EXPECT_NEAR(glm::length(r.character->transform()->Position() - end), 0.f, 1e-3f);
  // Landing resets the animator to standing; the ignored sideways order is not resumed.
  EXPECT_FLOAT_EQ(r.animator->speeds.back(), 0.f);
  EXPECT_FALSE(r.moving->ShouldLookForward()) << "restored";

  // Orders are taken again.
  r.moving->Move({engine::Vector3(0, 0, 2), engine::Vector3(0, 0, 1), false});
  EXPECT_EQ(r.moving->CurrentVelocity(), engine::Vector3(0, 0, 2));
}

// Time is shared out by length, not by number of points. The segments are 1 and 3 units long, so 4
// units in one second gives a speed of 4.
TEST_F(CharacterMovingTest, PathPositionsKeepAConstantSpeedAlongTheSegments) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  r.moving->SetMaxSideOffset(10.f);
  // From the start, 1 unit up then 3 units forward: a quarter of the time reaches the corner.
  r.moving->MovePath({engine::Vector3(0, 1, 0), engine::Vector3(0, 1, 3)}, 1.f, {}, 1.f, engine::Ease::Linear, false);
  RunSeconds(0.25);
  EXPECT_NEAR(r.character->transform()->Position().y, 1.f, 0.03f);
  EXPECT_NEAR(r.character->transform()->Position().z, 0.f, 0.1f);
  RunSeconds(0.5);
  // At 0.75 seconds 3 units are done: 1 up and 2 forward.
  EXPECT_NEAR(r.character->transform()->Position().z, 2.f, 0.1f);
  EXPECT_EQ(r.rotation->LocalRotation(), engine::Quaternion(1, 0, 0, 0)) << "not looking: left alone";
  RunSeconds(0.3);
  EXPECT_NEAR(r.character->transform()->Position().z, 3.f, 1e-3f);
}

// The second path starts while the first is still running and must take over alone, both in
// position and in callbacks.
TEST_F(CharacterMovingTest, ANewPathReplacesTheRunningOne) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  r.moving->SetMaxSideOffset(10.f);
  int first = 0, second = 0;
  r.moving->MovePath({engine::Vector3(0, 0, 10)}, 1.f, [&] { ++first; });
  RunSeconds(0.2);
  r.moving->MovePath({engine::Vector3(2, 0, 0)}, 0.2f, [&] { ++second; });
  // The first path had 0.8 seconds left, so if it were still running it would have completed
  // within this time.
  RunSeconds(1.5);
  EXPECT_EQ(first, 0) << "a replaced path never completes";
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(r.character->transform()->Position().x, 2.f, 1e-3f);
  EXPECT_NEAR(r.character->transform()->Position().z, 0.f, 1e-3f);
}

// Dispose clears the velocity, makes the body kinematic and disables the collider. The team change
// afterwards must not bring the body back to life.
TEST_F(CharacterMovingTest, DisposeSwitchesTheMoverOff) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  r.moving->Move({engine::Vector3(0, 0, 3), engine::Vector3(0, 0, 1), false});
  r.moving->Dispose();
  EXPECT_EQ(r.moving->CurrentVelocity(), engine::Vector3(0.f));
  EXPECT_TRUE(r.body->IsKinematic());
  EXPECT_FALSE(r.collider->Enabled());
  // No longer follows the team.
  r.character->SetCharacterTeam(CharacterTeam::Enemy);
  EXPECT_TRUE(r.body->IsKinematic());
}

}  // namespace
}  // namespace characters_test
