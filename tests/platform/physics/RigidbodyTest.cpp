/*
 * Checks how a Rigidbody moves under gravity, forces, drag, constraints and contact, and how
 * bodies and colliders join and leave the physics world. Most tests make a ball with Sphere,
 * change one property, run a number of frames and compare the result with a value worked out for
 * the fixed step of 0.02. FallAfter supplies the expected drop for bodies in free fall. Later
 * tests remove, replace or duplicate the world, or destroy the scene ahead of it, so they depend
 * on the order in which the fixture's members are reset. Those on unusable values watch the log as
 * well as the body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestWorld.h"
#include "platform/physics/HingeJoint.h"
#include "platform/runtime/Log.h"

namespace physics_test {
namespace {

// Bullet integrates velocity first, then position: after n steps from rest a body has
// fallen g * dt^2 * n (n + 1) / 2.
float FallAfter(int steps, float dt, float g = 9.81f) { return g * dt * dt * steps * (steps + 1) / 2.f; }

TEST_F(PhysicsTest, FallingSphereFollowsGravityThenRestsOnTheGround) {
  Ground();
  SphereCollider* ball = Sphere("Ball", {0, 3, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();

  Frames(10);
  // Ten steps fall 9.81 * 0.0004 * 55 = 0.216, so the ball should be at about 2.784. The tolerance
  // is tight enough to tell this from the continuous formula, which gives 0.196.
  EXPECT_NEAR(ball->transform()->Position().y, 3.f - FallAfter(10, Step), 1e-4f);
  EXPECT_NEAR(body->Velocity().y, -9.81f * Step * 10, 1e-4f);

  // The ball has 2.5 units to fall, about 36 steps, so 200 leave it plenty of time to settle with
  // its centre one radius above the ground.
  Frames(200);
  EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball->transform()->Position().x, 0.f, 1e-4f);
  EXPECT_LT(glm::length(body->Velocity()), 0.05f);
  EXPECT_NEAR(body->Position().y, ball->transform()->Position().y, 1e-5f);
}

TEST_F(PhysicsTest, ScaleOfTheObjectScalesTheShape) {
  Ground();
  SphereCollider* ball = Sphere("Ball", {0, 3, 0});
  // The radius becomes 0.5 * 2 = 1, so the ball rests at y = 1. Taking the y scale instead would
  // leave it at 0.5.
  ball->transform()->SetLocalScale({2, 1, 2});  // a sphere takes the largest axis
  Frames(200);
  EXPECT_NEAR(ball->transform()->Position().y, 1.f, 0.02f);
}

struct StillCase {
  const char* name;
  bool useGravity;
  bool kinematic;
};

class StillBodyTest : public PhysicsTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillBodyTest, DoesNotFall) {
  SphereCollider* ball = Sphere("Ball", {1, 3, 2});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(GetParam().useGravity);
  body->SetIsKinematic(GetParam().kinematic);
  Frames(50);
  EXPECT_NEAR(ball->transform()->Position().y, 3.f, 1e-5f);
  // A body that merely had its position held could still build up speed, so the velocity is
  // checked too.
  EXPECT_NEAR(glm::length(body->Velocity()), 0.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Rigidbody, StillBodyTest,
                         ::testing::Values(StillCase{"GravityOff", false, false}, StillCase{"Kinematic", true, true},
                                           StillCase{"KinematicWithoutGravity", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, GravityCanBeChangedAndSwitchedBackOn) {
  SphereCollider* ball = Sphere("Ball", {0, 10, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  Frames(5);
  body->SetUseGravity(true);
  // Gravity now points along x, so any fall in y would have to come from the old direction. Ten
  // steps at 2 give 2 * 0.0004 * 55 = 0.044 in x. The setting is global and is reset in TearDown.
  Physics::SetGravity({2, 0, 0});
  Frames(10);
  EXPECT_NEAR(ball->transform()->Position().x, FallAfter(10, Step, 2.f), 1e-4f);
  EXPECT_NEAR(ball->transform()->Position().y, 10.f, 1e-5f);
}

struct FreezeCase {
  const char* name;
  RigidbodyConstraints constraints;
  Vector3 velocity;
  Vector3 angularImpulse;
  Vector3 expectedMove;  // per axis: 1 = moves, 0 = held
  bool mayTurn;
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesHold) {
  const FreezeCase& c = GetParam();
  SphereCollider* ball = Sphere("Ball", {0, 5, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  // Drag on the spin is removed so that a body that may turn keeps turning.
  body->SetAngularDrag(0);
  body->SetConstraints(c.constraints);
  body->SetVelocity(c.velocity);
  body->AddTorque(c.angularImpulse, ForceMode::Impulse);
  Vector3 start = ball->transform()->Position();
  // Twenty steps are 0.4 s. A speed of 1 covers 0.4 and gravity drops the ball 0.82, both well
  // over the 0.1 asked for. This is why y counts as moving even in cases whose velocity has no y
  // part.
  Frames(20);
  Vector3 moved = glm::abs(ball->transform()->Position() - start);
  for (int axis = 0; axis < 3; ++axis) {
    if (c.expectedMove[axis] > 0) EXPECT_GT(moved[axis], 0.1f) << "axis " << axis;
    else EXPECT_NEAR(moved[axis], 0.f, 1e-5f) << "axis " << axis;
  }
  float turned = math::Angle(ball->transform()->Rotation(), math::Identity());
  if (c.mayTurn) EXPECT_GT(turned, 1.f);
  else EXPECT_NEAR(turned, 0.f, 1e-2f);
}

using C = RigidbodyConstraints;
// Position and rotation are frozen independently: PositionAll still lets the ball turn, and the
// rotation cases still let it fall. RotationZOnly applies its torque around z alone, so nothing is
// left to turn.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, FreezeTest,
    ::testing::Values(
        FreezeCase{"None", C::None, {1, 0, 1}, {0, 0, 1}, {1, 1, 1}, true},
        FreezeCase{"PositionYHoldsAgainstGravity", C::FreezePositionY, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, false},
        FreezeCase{"PositionXIgnoresVelocity", C::FreezePositionX, {3, 0, 1}, {0, 0, 0}, {0, 1, 1}, false},
        FreezeCase{"PositionAll", C::FreezePosition, {3, 3, 3}, {0, 0, 1}, {0, 0, 0}, true},
        FreezeCase{"RotationHoldsAgainstTorque", C::FreezeRotation, {1, 0, 0}, {1, 2, 3}, {1, 1, 0}, false},
        FreezeCase{"RotationZOnly", C::FreezeRotationZ, {0, 0, 0}, {0, 0, 3}, {0, 1, 0}, false},
        FreezeCase{"All", C::FreezeAll, {3, 3, 3}, {1, 2, 3}, {0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag tells the two kinds of mode apart: impulses and velocity changes show in the velocity
// right after the call, forces and accelerations only after the next step.
struct ForceCase {
  ForceMode mode;
  float expectedChange;  // for a mass of 2 and a force of 4 over a step of 0.02
  bool immediate;
};

// Gives each case a readable suffix, because GoogleTest accepts only letters, digits and
// underscores in generated names.
std::string ModeName(ForceMode mode) {
  for (const auto& [name, value] : EnumNames<ForceMode>::Values())
    if (value == mode) return name;
  return "Unknown";
}

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, LinearVelocityChangesAsTheModeSays) {
  const ForceCase& c = GetParam();
  SphereCollider* ball = Sphere("Ball", {0, 5, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  body->SetMass(2);
  body->SetUseGravity(false);
  Frames(1);
  body->AddForce({4, 0, 0}, c.mode);
  EXPECT_NEAR(body->Velocity().x, c.immediate ? c.expectedChange : 0.f, 1e-5f);
  Frames(1);
  EXPECT_NEAR(body->Velocity().x, c.expectedChange, 1e-5f);
  // Forces last one step only.
  Frames(1);
  // A force that stayed on would have added its change again, for instance 0.08 instead of 0.04 in
  // the Force case.
  EXPECT_NEAR(body->Velocity().x, c.expectedChange, 1e-5f);
}

TEST_P(ForceModeTest, AngularVelocityChangesAsTheModeSays) {
  const ForceCase& c = GetParam();
  SphereCollider* ball = Sphere("Ball", {0, 5, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  body->SetMass(2);
  body->SetUseGravity(false);
  body->SetAngularDrag(0);
  Frames(1);
  // A solid sphere of mass 2 and radius 0.5 has I = 2/5 m r^2 = 0.2; a torque of 0.4 then
  // turns it as a force of 4 moves a mass of 2 along. Modes that ignore the mass (or the
  // inertia) see 0.4 where the linear case saw 4.
  ASSERT_NEAR(body->InertiaTensor().z, 0.2f, 1e-5f);
  body->AddTorque({0, 0, 0.4f}, c.mode);
  Frames(1);
  // Force gives 0.4 / 0.2 * 0.02 = 0.04, the same number as in the linear case. Acceleration skips
  // the inertia and gives 0.4 * 0.02 = 0.008, which is the linear 0.08 scaled from 4 down to 0.4.
  float expected = c.mode == ForceMode::Force || c.mode == ForceMode::Impulse ? c.expectedChange
                                                                              : c.expectedChange / 4.f * 0.4f;
  EXPECT_NEAR(body->AngularVelocity().z, expected, 1e-4f);
}

// The change in speed is 0.04 for Force, 0.08 for Acceleration, 2 for Impulse and 4 for
// VelocityChange. All four differ, so no mode can pass for another.
INSTANTIATE_TEST_SUITE_P(Rigidbody, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 4.f / 2 * 0.02f, false},
                                           ForceCase{ForceMode::Acceleration, 4.f * 0.02f, false},
                                           ForceCase{ForceMode::Impulse, 4.f / 2, true},
                                           ForceCase{ForceMode::VelocityChange, 4.f, true}),
                         [](const auto& info) { return ModeName(info.param.mode); });

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndMovesWithTheVelocityOfItsMotion) {
  SphereCollider* ball = Sphere("Ball", {0, 5, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->AddForce({100, 0, 0}, ForceMode::Impulse);
  Frames(1);
  EXPECT_NEAR(ball->transform()->Position().x, 0.f, 1e-6f);

  body->MovePosition({0.5f, 5, 0});
  Frames(1);
  EXPECT_NEAR(ball->transform()->Position().x, 0.5f, 1e-5f);
  // A kinematic body takes its velocity from the distance moved in the step: 0.5 / 0.02 = 25.
  EXPECT_NEAR(body->Velocity().x, 0.5f / Step, 1e-2f);

  // Moving the transform moves the body the same way.
  ball->transform()->SetPosition({1.5f, 5, 0});
  Frames(1);
  EXPECT_NEAR(body->Velocity().x, 1.f / Step, 1e-2f);
  // With no new move the velocity must fall back to zero and not keep the value of the last one.
  Frames(1);
  EXPECT_NEAR(body->Velocity().x, 0.f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyPushesADynamicOne) {
  Ground();
  SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0});
  BoxCollider* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, true);
  pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
  Frames(5);
  for (int i = 0; i < 50; ++i) {
    // Each move is 0.05, or 2.5 m/s, and 50 of them bring the pusher from -2 to 0.5. Its front
    // face is then at x = 1, so a ball that was pushed and not passed through has its centre
    // beyond that.
    pusher->GetComponent<Rigidbody>()->MovePosition(pusher->transform()->Position() + Vector3(0.05f, 0, 0));
    Frames(1);
  }
  EXPECT_NEAR(pusher->transform()->Position().x, 0.5f, 1e-4f);
  EXPECT_GT(ball->transform()->Position().x, 1.f);
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  SphereCollider* ball = Sphere("Ball", {0, 10, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  Frames(10);
  ball->transform()->SetPosition({-5, 20, 0});
  Frames(1);
  // The jump itself must not count as motion. One step at 1 m/s adds just 0.02 to the new place,
  // and the velocity stays 1.
  EXPECT_NEAR(ball->transform()->Position().x, -5.f + Step, 1e-4f);
  EXPECT_NEAR(ball->transform()->Position().y, 20.f, 1e-5f);
  EXPECT_NEAR(body->Velocity().x, 1.f, 1e-5f);

  body->SetPosition({7, 7, 7});
  // No frame has run since SetPosition, so the call has to write the transform at once.
  EXPECT_NEAR(ball->transform()->Position().z, 7.f, 1e-6f);
  Frames(1);
  EXPECT_NEAR(ball->transform()->Position().x, 7.f + Step, 1e-4f);
}

TEST_F(PhysicsTest, DragDividesTheVelocityEveryStep) {
  SphereCollider* ball = Sphere("Ball", {0, 10, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetDrag(5);
  body->SetAngularDrag(10);
  body->SetVelocity({10, 0, 0});
  body->SetAngularVelocity({0, 3, 0});
  Frames(3);
  // Each step divides by 1 + drag * step. For the linear part that is 1.1 three times, 10 / 1.331
  // = 7.51, and for the spin 1.2 three times, 3 / 1.728 = 1.74.
  EXPECT_NEAR(body->Velocity().x, 10.f / std::pow(1.f + 5 * Step, 3.f), 1e-3f);
  EXPECT_NEAR(body->AngularVelocity().y, 3.f / std::pow(1.f + 10 * Step, 3.f), 1e-3f);
}

struct DepenetrationCase {
  const char* name;
  float limit;
  float minMove, maxMove;  // over one step, for a sphere sunk 0.4 into the ground
};

// Left alone Bullet pushes out at penetration * erp / step = 0.4 * 0.2 / 0.02 = 4 m/s.

class DepenetrationTest : public PhysicsTest, public ::testing::WithParamInterface<DepenetrationCase> {};

TEST_P(DepenetrationTest, PushOutOfAnOverlapIsCapped) {
  Ground();
  // The lowest point of the ball is at 0.1 - 0.5 = -0.4. Gravity is off, so any movement comes
  // from the push out of the ground.
  SphereCollider* ball = Sphere("Ball", {0, 0.1f, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetMaxDepenetrationVelocity(GetParam().limit);
  float before = ball->transform()->Position().y;
  Frames(1);
  float moved = ball->transform()->Position().y - before;
  EXPECT_GE(moved, GetParam().minMove);
  EXPECT_LE(moved, GetParam().maxMove);
  EXPECT_LE(body->Velocity().y, std::max(GetParam().limit, 0.f) + 1e-3f);
}

// Uncapped, 4 m/s over one step moves the ball 0.08, the middle of the first range. A cap of 1
// allows at most 0.02, and a cap of 0 leaves the ball where it is.
INSTANTIATE_TEST_SUITE_P(Rigidbody, DepenetrationTest,
                         ::testing::Values(DepenetrationCase{"Unlimited", Rigidbody::UnlimitedDepenetration, 0.07f, 0.09f},
                                           DepenetrationCase{"OneMetrePerSecond", 1.f, 0.005f, 1.f * 0.02f + 1e-4f},
                                           DepenetrationCase{"Zero", 0.f, -1e-4f, 1e-4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SleepHoldsABodyUntilWokenUp) {
  SphereCollider* ball = Sphere("Ball", {0, 10, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  Frames(1);
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  float y = ball->transform()->Position().y;
  Frames(10);
  // Exact equality is meant here: a sleeping body is not integrated, so not even rounding may
  // change its height.
  EXPECT_EQ(ball->transform()->Position().y, y);
  body->WakeUp();
  EXPECT_FALSE(body->IsSleeping());
  // Ten steps from rest fall about 0.22, clearly more than the 0.1 required.
  Frames(10);
  EXPECT_LT(ball->transform()->Position().y, y - 0.1f);
}

TEST_F(PhysicsTest, ChildCollidersFormOneCompoundBodyWithItsCentreOfMass) {
  Ground();
  // The root has a Rigidbody and no collider of its own, so the shape and the mass centre come
  // entirely from its children.
  GameObject* root = Object("Bench", {0, 3, 0});
  auto* body = root->AddComponent<Rigidbody>();
  GameObject* left = Object("Left", {-1, 3, 0}, root);
  left->AddComponent<BoxCollider>();
  GameObject* right = Object("Right", {3, 3, 0}, root);
  right->AddComponent<BoxCollider>();
  Frames(1);
  EXPECT_EQ(world->BodyCount(), 1);
  EXPECT_EQ(world->ColliderCount(), 3);  // the ground and the two boxes
  EXPECT_EQ(left->GetComponent<BoxCollider>()->AttachedRigidbody(), body);
  // Two equal boxes at x = -1 and x = 3 balance at x = 1, away from the root at 0.
  EXPECT_NEAR(body->WorldCenterOfMass().x, 1.f, 1e-4f);
  Frames(200);
  // Lands flat on both boxes: the children keep their offsets and sit on the ground.
  EXPECT_NEAR(left->transform()->Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(right->transform()->Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(right->transform()->Position().x - left->transform()->Position().x, 4.f, 1e-3f);
}

TEST_F(PhysicsTest, ACollidersCentreOffsetsTheShape) {
  Ground();
  SphereCollider* ball = Sphere("Ball", {0, 3, 0});
  ball->SetCenter({0, -1, 0});
  // The shape hangs one unit below the object, so a turn would swing the object around it and
  // change its height. Held upright, the shape rests at 0.5 and the object at 1.5.
  ball->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
  Frames(200);
  EXPECT_NEAR(ball->transform()->Position().y, 1.5f, 0.02f);
}

TEST_F(PhysicsTest, WithoutDetectCollisionsABodyFallsThroughEverything) {
  Ground();
  SphereCollider* ball = Sphere("Ball", {0, 1, 0});
  ball->GetComponent<Rigidbody>()->SetDetectCollisions(false);
  // Sixty steps of free fall take the ball from 1 to about -6.2, straight through the ground.
  Frames(60);
  EXPECT_LT(ball->transform()->Position().y, -1.f);
  ball->GetComponent<Rigidbody>()->SetDetectCollisions(true);
  // The second ground is still far below the ball when collisions return. Its top is at -20 + 0.5
  // = -19.5, so the ball comes to rest at -19.
  Ground("Lower")->transform()->SetPosition({0, -20, 0});
  Frames(200);
  EXPECT_NEAR(ball->transform()->Position().y, -19.f, 0.05f);
}

TEST_F(PhysicsTest, DisablingOrDeactivatingRemovesAColliderFromTheWorld) {
  BoxCollider* ground = Ground();
  SphereCollider* ball = Sphere("Ball", {0, 1, 0});
  Frames(60);
  EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
  EXPECT_EQ(world->ColliderCount(), 2);

  ground->SetEnabled(false);
  // The count is read without running a frame, so disabling must take effect at once.
  EXPECT_EQ(world->ColliderCount(), 1);
  Frames(20);
  EXPECT_LT(ball->transform()->Position().y, 0.f);

  ground->SetEnabled(true);
  // The ball has dropped below the surface by now and has to be lifted, or it would not land on
  // the ground again.
  ball->GetComponent<Rigidbody>()->SetPosition({0, 1, 0});
  Frames(60);
  EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);

  // Deactivating the whole object has to remove its collider just as disabling the component did.
  ground->gameObject()->SetActive(false);
  EXPECT_EQ(world->ColliderCount(), 1);
  Frames(20);
  EXPECT_LT(ball->transform()->Position().y, 0.f);
}

TEST_F(PhysicsTest, ADisabledRigidbodyLeavesItsCollidersStatic) {
  Ground();
  SphereCollider* ball = Sphere("Ball", {0, 3, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  body->SetEnabled(false);
  Frames(20);
  EXPECT_EQ(world->BodyCount(), 0);
  // The collider stays in the world without its body, so it acts as static and the ball hangs at y
  // = 3.
  EXPECT_EQ(ball->AttachedRigidbody(), nullptr);
  EXPECT_NEAR(ball->transform()->Position().y, 3.f, 1e-6f);
  body->SetEnabled(true);
  Frames(20);
  // The fall starts from rest when the body returns. The 20 disabled steps add nothing, so the
  // drop is that of 20 steps, about 0.82.
  EXPECT_NEAR(ball->transform()->Position().y, 3.f - FallAfter(20, Step), 1e-4f);
}

TEST_F(PhysicsTest, ComponentsEnabledBeforeTheWorldJoinItWhenItStarts) {
  // The scene and engine stay; only the world goes, so the objects made next are enabled with
  // nothing to simulate them.
  world.reset();
  Ground();
  SphereCollider* ball = Sphere("Ball", {0, 2, 0});
  Frames(10);
  EXPECT_NEAR(ball->transform()->Position().y, 2.f, 1e-6f);
  world = std::make_unique<PhysicsWorld>();
  engine->AddSystem(world.get());
  // The new world finds components that were already enabled, before any frame is run.
  EXPECT_EQ(world->BodyCount(), 1);
  EXPECT_EQ(world->ColliderCount(), 2);
  Frames(200);
  EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ASecondWorldForTheSameSceneStaysIdle) {
  LogCapture log;
  PhysicsWorld second;
  EXPECT_TRUE(log.Contains("already has a physics world"));
  EXPECT_EQ(PhysicsWorld::Current(), world.get());
  SphereCollider* ball = Sphere("Ball", {0, 2, 0});
  // The idle world is stepped directly, since the engine only knows the fixture's own. It must
  // neither count the step nor move the ball.
  second.Simulate(Step);
  EXPECT_EQ(second.StepCount(), 0);
  EXPECT_NEAR(ball->transform()->Position().y, 2.f, 1e-6f);
}

TEST_F(PhysicsTest, InertiaTensorCanBeSetAndReset) {
  SphereCollider* ball = Sphere("Ball", {0, 2, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  Vector3 computed = body->InertiaTensor();
  // A solid sphere has 2/5 m r^2, here 0.4 * 1 * 0.25 = 0.1.
  EXPECT_NEAR(computed.x, 0.4f * 0.25f, 1e-5f);
  body->SetInertiaTensor({2, 2, 2});
  EXPECT_EQ(body->InertiaTensor(), Vector3(2, 2, 2));
  body->SetUseGravity(false);
  body->SetAngularDrag(0);
  body->AddTorque({0, 1, 0}, ForceMode::Impulse);
  // An angular impulse of 1 over an inertia of 2 gives 0.5 rad/s at once. With the computed
  // inertia of 0.1 it would be 10, so this shows that the set value is the one in use.
  EXPECT_NEAR(body->AngularVelocity().y, 0.5f, 1e-5f);
  body->ResetInertiaTensor();
  EXPECT_NEAR(body->InertiaTensor().x, computed.x, 1e-6f);
}

// Each case pairs a call with an unusable value and a check that the body still has its earlier
// state.
struct BadValueCase {
  const char* name;
  std::function<void(Rigidbody*)> act;
  std::function<bool(Rigidbody*)> unchanged;
};

class RigidbodyBadValueTest : public PhysicsTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(RigidbodyBadValueTest, IsReportedAndIgnored) {
  Rigidbody* body = Sphere("Ball", {0, 2, 0})->GetComponent<Rigidbody>();
  // Capturing starts after the ball is made, so only messages from the tested call can match.
  LogCapture log;
  GetParam().act(body);
  EXPECT_TRUE(log.Contains("Rigidbody on Ball")) << log.Text();
  EXPECT_TRUE(GetParam().unchanged(body));
  // Running two steps shows that the rejected value did not reach the simulation, where a NaN or
  // infinity would spread into the position.
  Frames(2);
  EXPECT_TRUE(std::isfinite(body->Position().y));
}

INSTANTIATE_TEST_SUITE_P(
    Rigidbody, RigidbodyBadValueTest,
    ::testing::Values(
        BadValueCase{"ZeroMass", [](Rigidbody* b) { b->SetMass(0); }, [](Rigidbody* b) { return b->Mass() == 1.f; }},
        BadValueCase{"NegativeDrag", [](Rigidbody* b) { b->SetDrag(-1); }, [](Rigidbody* b) { return b->Drag() == 0.f; }},
        BadValueCase{"NanVelocity", [](Rigidbody* b) { b->SetVelocity({NAN, 0, 0}); },
                     [](Rigidbody* b) { return b->Velocity() == Vector3(0); }},
        BadValueCase{"NegativeInertia", [](Rigidbody* b) { b->SetInertiaTensor({-1, 1, 1}); },
                     [](Rigidbody* b) { return b->InertiaTensor().x > 0; }},
        BadValueCase{"InfiniteForce", [](Rigidbody* b) { b->AddForce({INFINITY, 0, 0}, ForceMode::Impulse); },
                     [](Rigidbody* b) { return b->Velocity() == Vector3(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForcesWithoutAWorldAreReportedOnce) {
  world.reset();
  Rigidbody* body = Sphere("Ball", {0, 2, 0})->GetComponent<Rigidbody>();
  LogCapture log;
  body->AddForce({1, 0, 0});
  body->AddForce({1, 0, 0});
  EXPECT_EQ(log.Count("no physics world is running"), 1);
  // Velocities set meanwhile are handed to the world when it starts.
  body->SetVelocity({0, 0, 3});
  world = std::make_unique<PhysicsWorld>();
  // The new world is not added to the engine and no step is run, so this reads the velocity as it
  // was handed over.
  EXPECT_NEAR(body->Velocity().z, 3.f, 1e-6f);
}

TEST_F(PhysicsTest, ClonedBodiesJoinWithTheirAuthoredFields) {
  SphereCollider* ball = Sphere("Ball", {0, 5, 0}, 0.25f);
  ball->GetComponent<Rigidbody>()->SetMass(3);
  ball->GetComponent<Rigidbody>()->SetDrag(1);
  GameObject* copy = Object::Instantiate(ball->gameObject());
  ASSERT_NE(copy, nullptr);
  // The copy starts in the same place as the original, so it is moved aside to keep the two from
  // pushing each other apart.
  copy->transform()->SetPosition({3, 5, 0});
  Rigidbody* body = copy->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Mass(), 3.f);
  EXPECT_EQ(copy->GetComponent<SphereCollider>()->Radius(), 0.25f);
  EXPECT_EQ(world->BodyCount(), 2);
  Frames(10);
  // Both fall from the same height with the same drag. A copy that lost its drag of 1 would drop
  // further and fail here.
  EXPECT_NEAR(copy->transform()->Position().y, ball->transform()->Position().y, 1e-5f);
  EXPECT_LT(copy->transform()->Position().y, 5.f);
}

TEST_F(PhysicsTest, TearingTheSceneDownFirstLeavesTheWorldEmptyAndQuiet) {
  Probe(Ground());
  SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0});
  Probe(ball);
  SphereCollider* hanging = Sphere("Hanging", {0, 2, 0});
  // The joint and the trigger box below are there so that the world holds something of each kind
  // it has to let go: bodies, colliders, a joint and touching pairs.
  hanging->gameObject()->AddComponent<HingeJoint>()->SetConnectedBody(ball->GetComponent<Rigidbody>());
  Box("Zone", {0, 0, 0}, {3, 3, 3}, false, true);
  Frames(5);
  ASSERT_GT(world->TouchingPairCount(), 0u);
  ASSERT_EQ(world->JointCount(), 1);
  size_t events = Events().size();
  scene.reset();  // no hooks run, so nobody hears anything
  EXPECT_EQ(Events().size(), events);
  EXPECT_EQ(world->BodyCount(), 0);
  EXPECT_EQ(world->ColliderCount(), 0);
  EXPECT_EQ(world->JointCount(), 0);
  EXPECT_EQ(world->TouchingPairCount(), 0u);
  // The world is stepped directly because the engine was built on the scene that is now gone. Five
  // frames came before, so this is step 6, and it has to work on an empty world.
  world->Simulate(Step);
  EXPECT_EQ(world->StepCount(), 6);
}

}  // namespace
}  // namespace physics_test
