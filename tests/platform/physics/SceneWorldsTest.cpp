// Physics belongs to the scene: two scenes, each with its own engine and world, step in turn
// in one process and each gives exactly what it gives alone; a scene or engine that goes
// first leaves nothing dangling.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ScenePhysics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {
namespace {

constexpr float Step = 0.02f;

std::string Bits(const Vector3& v) {
  char text[40];
  std::snprintf(text, sizeof text, "%08x%08x%08x", std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                std::bit_cast<uint32_t>(v.z));
  return text;
}

// Writes the contacts its object receives, with their numbers to the bit, into a log.
class ContactLog final : public Behaviour {
  ENGINE_TYPE(ContactLog)

 public:
  std::vector<std::string>* log = nullptr;
  void OnCollisionEnter(const Collision& c) override { Write("enter", c); }
  void OnCollisionExit(const Collision& c) override { Write("exit", c); }
  void OnTriggerEnter(Collider* other) override { Write("trigger " + other->gameObject()->Name()); }

 private:
  void Write(const char* kind, const Collision& c) {
    Write(std::string(kind) + " " + c.gameObject->Name() + " " + Bits(c.relativeVelocity) + " " + Bits(c.impulse));
  }
  void Write(const std::string& line) { log->push_back(gameObject()->Name() + ": " + line); }
};

// What a rig's scene sets for its own world.
struct WorldSetup {
  Vector3 gravity{0, -9.81f, 0};
  bool bodiesPassTheGround = false;  // the layer matrix ignores ground against the odd bodies
};

constexpr int GroundLayer = 3;
constexpr int PassingLayer = 4;

// One scene with its own engine and world, and a pile of bodies that depends on `layout`.
struct SceneRig {
  explicit SceneRig(int layout, const WorldSetup& setup = {}) {
    scene = std::make_unique<Scene>("Rig" + std::to_string(layout), true);
    engine = std::make_unique<Engine>(std::make_unique<VirtualClock>(Step), scene.get());
    Time::SetFixedDeltaTime(Step);
    // Set on the scene before its world exists, the way a scene is dressed before it runs.
    PhysicsSettings& settings = scene->Attachment<ScenePhysics>().Settings();
    settings.SetGravity(setup.gravity);
    if (setup.bodiesPassTheGround) settings.Matrix().SetIgnored(GroundLayer, PassingLayer, true);
    world = std::make_unique<PhysicsWorld>(*scene);
    engine->AddSystem(world.get());
    auto* ground = scene->CreateGameObject("Ground")->AddComponent<BoxCollider>();
    ground->gameObject()->SetLayer(GroundLayer);
    ground->SetSize({20, 1, 20});
    ground->transform()->SetPosition({0, -0.5f, 0});
    for (int i = 0; i < 3 + layout; ++i) {
      GameObject* go = scene->CreateGameObject("Body" + std::to_string(i));
      go->transform()->SetPosition({0.3f * i * layout, 1.f + 1.1f * i, 0.2f * i});
      if (i % 2) {
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        go->SetLayer(PassingLayer);
      } else {
        go->AddComponent<BoxCollider>();
      }
      Rigidbody* body = go->AddComponent<Rigidbody>();
      body->SetVelocity({0.5f * layout - i, 0, 0.1f * i});
      go->AddComponent<ContactLog>()->log = &log;
      bodies.push_back(body);
    }
    auto* zone = scene->CreateGameObject("Zone")->AddComponent<BoxCollider>();
    zone->SetIsTrigger(true);
    zone->SetSize({4, 0.5f, 4});
    zone->transform()->SetPosition({0, 0.25f, 0});
  }

  void Frame() {
    engine->RunFrame();
    for (Rigidbody* body : bodies)
      log.push_back(body->gameObject()->Name() + " " + Bits(body->Position()) + " " + Bits(body->Velocity()) + " " +
                    Bits(body->AngularVelocity()));
  }

  std::unique_ptr<Scene> scene;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PhysicsWorld> world;
  std::vector<Rigidbody*> bodies;
  std::vector<std::string> log;
};

constexpr int Frames = 150;

std::vector<std::string> Alone(int layout, const WorldSetup& setup = {}) {
  SceneRig rig(layout, setup);
  for (int i = 0; i < Frames; ++i) rig.Frame();
  return rig.log;
}

TEST(SceneWorldsTest, TwoScenesSteppedInTurnMatchTheirRunsAlone) {
  Physics::ResetSettings();
  const std::vector<std::string> aloneA = Alone(1), aloneB = Alone(2);
  ASSERT_NE(aloneA, aloneB);
  {
    SceneRig a(1);
    SceneRig b(2);
    EXPECT_EQ(PhysicsWorld::Of(*a.scene), a.world.get());
    EXPECT_EQ(PhysicsWorld::Of(*b.scene), b.world.get());
    EXPECT_EQ(a.world->BodyCount(), 4);
    EXPECT_EQ(b.world->BodyCount(), 5);
    for (int i = 0; i < Frames; ++i) {
      a.Frame();
      b.Frame();
      // A query goes to the world of the scene that ran last.
      EXPECT_EQ(PhysicsWorld::Current(), b.world.get());
    }
    EXPECT_EQ(a.engine->GetTime().frameCount, Frames);
    EXPECT_EQ(a.log, aloneA);
    EXPECT_EQ(b.log, aloneB);
    // Both piles land and touch their own ground only.
    bool landed = false;
    for (const std::string& line : a.log) landed = landed || line.find(": enter Ground") != std::string::npos;
    EXPECT_TRUE(landed);
  }
  Physics::ResetSettings();
}

// Gravity and the layer matrix are each world's own: a world pulled sideways whose spheres
// pass through the ground steps beside a plain one, and neither sees the other's settings.
TEST(SceneWorldsTest, WorldsWithTheirOwnGravityAndLayerMatrixMatchTheirRunsAlone) {
  const WorldSetup sideways{{3.f, -4.f, 0.f}, true};
  const std::vector<std::string> aloneA = Alone(1), aloneB = Alone(2, sideways);
  ASSERT_NE(aloneB, Alone(2)) << "the settings should change how the pile falls";
  {
    SceneRig a(1);
    SceneRig b(2, sideways);
    for (int i = 0; i < Frames; ++i) {
      a.Frame();
      b.Frame();
    }
    EXPECT_EQ(a.log, aloneA);
    EXPECT_EQ(b.log, aloneB);
    // The facade reads the scene that ran last; the first keeps its own.
    EXPECT_EQ(Physics::Gravity(), sideways.gravity);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(GroundLayer, PassingLayer));
    PhysicsSettings& first = a.scene->Attachment<ScenePhysics>().Settings();
    EXPECT_EQ(first.Gravity(), Vector3(0, -9.81f, 0));
    EXPECT_FALSE(first.Matrix().IsIgnored(GroundLayer, PassingLayer));
    // In b the spheres fell through the ground, in a they rest on it.
    EXPECT_LT(b.bodies[1]->Position().y, -1.f);
    EXPECT_GT(a.bodies[1]->Position().y, 0.f);
  }
}

TEST(SceneWorldsTest, ASceneDestroyedUnderItsWorldLeavesItEmpty) {
  auto rig = std::make_unique<SceneRig>(1);
  for (int i = 0; i < 20; ++i) rig->Frame();
  ASSERT_GT(rig->world->BodyCount(), 0);
  // Silent teardown first: the bodies go without their hooks, the world stays.
  rig->scene.reset();
  EXPECT_EQ(rig->world->GetScene(), nullptr);
  EXPECT_EQ(rig->world->BodyCount(), 0);
  EXPECT_EQ(rig->world->ColliderCount(), 0);
  EXPECT_EQ(PhysicsWorld::Current(), nullptr);
  // The engine outlives its scene too: it runs on with its systems alone.
  EXPECT_EQ(rig->engine->GetScene(), nullptr);
  rig->engine->RunFrames(3);
  rig->world->Simulate(Step);
  EXPECT_EQ(rig->world->StepCount(), 24);
  EXPECT_EQ(rig->world->BodyCount(), 0);
  rig->world.reset();
  rig->engine.reset();
}

TEST(SceneWorldsTest, AWorldDestroyedBeforeItsSceneLetsTheBodiesGoQuietly) {
  SceneRig rig(2);
  for (int i = 0; i < 20; ++i) rig.Frame();
  rig.world.reset();
  // The bodies are still registered with their scene; a new world takes them in again.
  rig.world = std::make_unique<PhysicsWorld>(*rig.scene);
  rig.engine->AddSystem(rig.world.get());
  EXPECT_EQ(rig.world->BodyCount(), 5);
  rig.scene->Clear();
  EXPECT_EQ(rig.world->BodyCount(), 0);
  rig.bodies.clear();
  rig.Frame();
}

}  // namespace
}  // namespace engine
