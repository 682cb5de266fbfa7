/*
 * Checks a component that limits the linear and angular speed of a rigid body using a list of
 * entries read from content. The fixture adds a physics world to the game engine, builds a ball
 * with the clamper attached, and runs frames until a given number of fixed steps has passed. The
 * tests set velocities, step the world and compare what is left. Bad entries and a missing body
 * are expected to be logged and to have no effect.
 */
#include "utils/RigidbodyClamper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../GameTestFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

namespace {

class RigidbodyClamperTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    // Physics settings are global, so they are reset before and after each test to keep tests
    // independent.
    engine::Physics::ResetSettings();
    _world = std::make_unique<engine::PhysicsWorld>();
    GameEngine().AddSystem(_world.get());
  }
  void TearDown() override {
    // The engine was given a plain pointer while the fixture owns the world, so the world is
    // unregistered before it is destroyed.
    GameEngine().RemoveSystem(_world.get());
    _world.reset();
    GameTestFixture::TearDown();
    engine::Physics::ResetSettings();
  }

  // A floating ball with a clamper read from content, woken after its fields like a
  // loaded template.
  Rigidbody* Ball(const engine::Json& clampInfos, bool gravity = false) {
    GameObject* go = GameObject::Create("Ball");
    go->SetActive(false);
    go->AddComponent<engine::SphereCollider>();
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(gravity);
    _clamper = go->AddComponent<RigidbodyClamper>();
    // An empty result means that the fields were read without errors. The body is referred to by
    // the name of the object that carries it.
    EXPECT_TRUE(ApplyFields(_clamper, {{"_clampInfos", clampInfos}, {"_rigidbody", "Ball"}}).empty());
    go->SetActive(true);
    return body;
  }
  // Frames until the world has run this many more fixed steps.
  void Steps(int count) {
    // The target lies half a step before the last wanted one, so rounding in the summed time
    // cannot add or drop a step. For one step of 0.02 the loop waits for 0.01 and ends once the
    // first step has run.
    const float until = engine::Time::FixedTime() + engine::Time::FixedDeltaTime() * (count - 0.5f);
    while (engine::Time::FixedTime() < until) RunFrame();
  }

  std::unique_ptr<engine::PhysicsWorld> _world;
  RigidbodyClamper* _clamper = nullptr;
};

engine::Json Entry(const char* type, float maxValue) { return {{"Type", type}, {"MaxValue", maxValue}}; }

// Clamping scales the whole vector. The speed of (6, 0, 8) is 10, so a limit of 3 multiplies it by
// 0.3 and gives (1.8, 0, 2.4). Linear and angular limits act separately, and an entry of type None
// does nothing, even with a maximum of 0.
TEST_F(RigidbodyClamperTest, EachEntryClampsItsVelocityToTheMaximumKeepingTheDirection) {
  struct Case {
    const char* name;
    engine::Json infos;
    Vector3 velocity, angular;
    Vector3 expectedVelocity, expectedAngular;
  };
  const Case cases[] = {
      {"velocity", engine::Json::array({Entry("Velocity", 3.f)}), {6, 0, 8}, {0, 4, 0}, {1.8f, 0, 2.4f}, {0, 4, 0}},
      {"angular", engine::Json::array({Entry("AngularVelocity", 2.f)}), {6, 0, 8}, {0, 4, 0}, {6, 0, 8}, {0, 2, 0}},
      {"both", engine::Json::array({Entry("Velocity", 5.f), Entry("AngularVelocity", 1.f)}), {0, 0, 20}, {3, 0, 4},
       {0, 0, 5}, {0.6f, 0, 0.8f}},
      {"below the limit", engine::Json::array({Entry("Velocity", 30.f)}), {6, 0, 8}, {0, 4, 0}, {6, 0, 8}, {0, 4, 0}},
      {"none", engine::Json::array({Entry("None", 0.f)}), {6, 0, 8}, {0, 4, 0}, {6, 0, 8}, {0, 4, 0}},
  };
  for (const Case& c : cases) {
    Rigidbody* body = Ball(c.infos);
    body->SetVelocity(c.velocity);
    body->SetAngularVelocity(c.angular);
    Steps(1);
    EXPECT_LT(engine::math::Distance(body->Velocity(), c.expectedVelocity), 1e-3f) << c.name;
    EXPECT_LT(engine::math::Distance(body->AngularVelocity(), c.expectedAngular), 2e-2f) << c.name;
    // The next case creates another object called Ball and refers to it by name, so this one is
    // removed first.
    engine::Object::Destroy(body->gameObject());
    RunFrame();
  }
}

TEST_F(RigidbodyClamperTest, AFallingBodyNeverGetsMuchFasterThanItsLimit) {
  Rigidbody* body = Ball(engine::Json::array({Entry("Velocity", 1.f)}), true);
  Steps(50);  // a second of fall: about 9.8 units per second without the clamp
  // Gravity may add one step of speed on top of the clamped value: with a step of 0.02 that is
  // about 0.2, so the bound is near 1.2.
  const float oneStepOfGravity = 9.81f * engine::Time::FixedDeltaTime();
  EXPECT_LE(glm::length(body->Velocity()), 1.f + oneStepOfGravity + 1e-3f);
  EXPECT_LT(body->Velocity().y, 0.f);
}

// A negative maximum is reported and its entry ignored, so the ball keeps its speed of 4. A
// clamper without a body is reported when it is activated and must still survive a physics step.
TEST_F(RigidbodyClamperTest, BadLimitsAndMissingBodiesAreReported) {
  engine::LogCapture log;
  Rigidbody* body = Ball(engine::Json::array({Entry("Velocity", -1.f)}));
  EXPECT_TRUE(log.Contains("is not a speed"));
  body->SetVelocity(Vector3(0, 0, 4));
  Steps(1);
  EXPECT_NEAR(body->Velocity().z, 4.f, 1e-3f);  // the bad entry does nothing

  GameObject* bare = GameObject::Create("Bare");
  bare->SetActive(false);
  auto* clamper = bare->AddComponent<RigidbodyClamper>();
  ASSERT_TRUE(ApplyFields(clamper, {{"_clampInfos", engine::Json::array({Entry("Velocity", 1.f)})}}).empty());
  bare->SetActive(true);
  EXPECT_TRUE(log.Contains("no rigid body"));
  Steps(1);  // and nothing breaks
}

TEST_F(RigidbodyClamperTest, EntriesAreReadFromContent) {
  // The type may be given by name or by number, where 1 means Velocity.
  Ball(engine::Json::array({Entry("AngularVelocity", 2.5f), {{"Type", 1}, {"MaxValue", 4}}}));
  ASSERT_EQ(_clamper->ClampInfos().size(), 2u);
  EXPECT_EQ(_clamper->ClampInfos()[0].Type, RigidbodyClamper::ClampType::AngularVelocity);
  EXPECT_EQ(_clamper->ClampInfos()[0].MaxValue, 2.5f);
  EXPECT_EQ(_clamper->ClampInfos()[1].Type, RigidbodyClamper::ClampType::Velocity);
  EXPECT_EQ(_clamper->Body(), GameObject::Find("Ball")->GetComponent<Rigidbody>());
}

}  // namespace
