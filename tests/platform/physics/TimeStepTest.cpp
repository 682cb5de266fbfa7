#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "platform/runtime/Log.h"

namespace physics_test {
namespace {

// Where a free-falling body is after steps of the given lengths (velocity first, then position).
float FallAfter(std::initializer_list<float> steps, float start) {
  float y = start, v = 0;
  for (float dt : steps) {
    v -= 9.81f * dt;
    y += v * dt;
  }
  return y;
}

TEST_F(PhysicsTest, EachFixedStepIsOnePhysicsStepOfTheSameLength) {
  SphereCollider* ball = Sphere("Ball", {0, 10, 0});
  Frames(1);
  EXPECT_EQ(world->StepCount(), 1);
  EXPECT_FLOAT_EQ(world->LastStepLength(), 0.02f);

  // Halving the step (as slow motion does) doubles the steps per frame and halves each.
  Time::SetFixedDeltaTime(0.01f);
  Frames(1);
  EXPECT_EQ(world->StepCount(), 3);
  EXPECT_FLOAT_EQ(world->LastStepLength(), 0.01f);
  EXPECT_NEAR(ball->transform()->Position().y, FallAfter({0.02f, 0.01f, 0.01f}, 10.f), 1e-5f);
  EXPECT_GT(std::fabs(FallAfter({0.02f, 0.01f, 0.01f}, 10.f) - FallAfter({0.02f, 0.02f}, 10.f)), 1e-4f);

  Time::SetFixedDeltaTime(0.04f);
  Frames(2);
  EXPECT_EQ(world->StepCount(), 4);
  EXPECT_FLOAT_EQ(world->LastStepLength(), 0.04f);
}

TEST_F(PhysicsTest, APausedGameRunsNoPhysicsSteps) {
  SphereCollider* ball = Sphere("Ball", {0, 10, 0});
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(world->StepCount(), 0);
  EXPECT_EQ(ball->transform()->Position().y, 10.f);
}

TEST_F(PhysicsTest, FixedUpdateRunsBeforeThePhysicsStep) {
  // A velocity set in FixedUpdate moves the body in the same fixed step.
  struct Driver final : Behaviour {
    Rigidbody* body = nullptr;
    void FixedUpdate() override { body->SetVelocity({1, 0, 0}); }
  };
  SphereCollider* ball = Sphere("Ball", {0, 10, 0});
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  ball->gameObject()->AddComponent<Driver>()->body = ball->GetComponent<Rigidbody>();
  Frames(1);
  EXPECT_NEAR(ball->transform()->Position().x, 0.02f, 1e-6f);
}

TEST_F(PhysicsTest, AStepThatIsNotALengthIsRefused) {
  LogCapture log;
  world->Simulate(0);
  world->Simulate(-1);
  world->Simulate(NAN);
  EXPECT_EQ(world->StepCount(), 0);
  EXPECT_EQ(log.Count("is not run"), 3);
}

}  // namespace
}  // namespace physics_test
