// The cost of the game's physics step against plain Bullet, with the same bodies in the same
// run: N upright capsules (runners) driven forward on a ground, and static trigger boxes
// they run through. Each iteration steps both once; the counters report the time of each
// and their ratio (the layer's own cost: syncing transforms, finding contacts, events).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BulletScene.h"

#include <chrono>
#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float Step = 0.02f;
constexpr float Radius = 0.3f;
constexpr float Height = 1.8f;
constexpr float Spacing = 1.5f;
constexpr int RunnersPerTrigger = 10;
const Vector3 RunVelocity{0, 0, 2};

Vector3 RunnerStart(int i, int n) {
  int perRow = 1;
  while (perRow * perRow < n) ++perRow;
  return {(i % perRow - perRow / 2) * Spacing, Height / 2, (i / perRow) * Spacing};
}

Vector3 TriggerPosition(int i, int n) { return RunnerStart(i * RunnersPerTrigger, n) + Vector3(0, 0, 4); }

// The scene as the game builds it, stepped through the physics world.
struct EngineSide {
  explicit EngineSide(int n) : scene("Bench", true), engine(std::make_unique<VirtualClock>(Step), &scene) {
    engine.AddSystem(&world);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("Runner");
      go->transform()->SetPosition(RunnerStart(i, n));
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(Radius);
      capsule->SetHeight(Height);
      auto* body = go->AddComponent<Rigidbody>();
      body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
      bodies.push_back(body);
    }
    for (int i = 0; i < n / RunnersPerTrigger; ++i) {
      GameObject* go = GameObject::Create("Trigger");
      go->transform()->SetPosition(TriggerPosition(i, n));
      auto* box = go->AddComponent<BoxCollider>();
      box->SetSize({3, 1, 3});
      box->SetIsTrigger(true);
    }
  }
  void StepOnce() {
    for (Rigidbody* b : bodies) b->SetVelocity(RunVelocity + Vector3(0, b->Velocity().y, 0));
    world.Simulate(Step);
  }
  Scene scene;
  Engine engine;
  PhysicsWorld world;
  std::vector<Rigidbody*> bodies;
};

// The same bodies made directly in Bullet.
bench::BulletSceneSpec BulletSpec(int n) {
  bench::BulletSceneSpec spec;
  spec.capsuleRadius = Radius;
  spec.capsuleHeight = Height;
  for (int i = 0; i < n; ++i) spec.runners.push_back(RunnerStart(i, n));
  for (int i = 0; i < n / RunnersPerTrigger; ++i) spec.triggers.push_back(TriggerPosition(i, n));
  return spec;
}

void BM_PhysicsStep(benchmark::State& state) {
  Log::SetVerbose(false);
  int n = static_cast<int>(state.range(0));
  EngineSide game(n);
  bench::BulletScene bullet(BulletSpec(n));
  // Let the runners settle on the ground before measuring.
  for (int i = 0; i < 25; ++i) {
    game.StepOnce();
    bullet.Step(RunVelocity, Step);
  }
  double gameSeconds = 0, bulletSeconds = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    auto t0 = Clock::now();
    game.StepOnce();
    auto t1 = Clock::now();
    allocations += bench::AllocationCount() - before;
    bullet.Step(RunVelocity, Step);
    auto t2 = Clock::now();
    gameSeconds += std::chrono::duration<double>(t1 - t0).count();
    bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
    benchmark::DoNotOptimize(bullet.Touching());
  }
  double steps = static_cast<double>(state.iterations());
  state.counters["engine_us"] = gameSeconds / steps * 1e6;
  state.counters["bullet_us"] = bulletSeconds / steps * 1e6;
  state.counters["engine_per_bullet"] = bulletSeconds > 0 ? gameSeconds / bulletSeconds : 0;
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
  state.counters["touching_pairs"] = static_cast<double>(game.world.TouchingPairCount());
}

BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(300)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
