// The game's step against plain Bullet, in the same run: the shipped first level with a crowd
// of N runners (the shipped runner template: body, capsule, recruit volume, movement, collision,
// health and animator controllers) boosted so it runs on its own, a field of neutral groups
// ahead and pickup triggers on the track. Each iteration is one game frame holding exactly one
// physics step (fixed updates of the crowd and its runners, physics, contact events, the
// frame's updates and animation; drawing is left out, the render benchmark measures it), then
// one step of raw Bullet with the same capsules, recruit spheres, triggers and ground.
// BM_GameStepDrawn is the same frame with the renderer left in and a recording null backend
// (cameras, batching, bone palettes and the interface handed to it), so the difference of the
// two is what drawing adds to a frame. BM_GameStepHeadless is the frame of a headless game
// run (autoplay): the renderer in, asking for nothing, so only the HUD's layout is added.
// allocs_per_step counts the heap allocations of the game's frames (the benchmark binary
// counts every operator new); allocs_per_calm_step those of the steps in which nobody joined
// or left the crowd.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../tests/TempFolder.h"
#include "AllocationCounter.h"
#include "BenchSession.h"
#include "BulletScene.h"
#include "app/GameSession.h"
#include "characters/LevelCrowdController.h"
#include "characters/RunningCharacter.h"
#include "core/GameStateManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "obstacles/FinishTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Layers.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;

constexpr float Step = 0.02f;
constexpr float Spacing = 0.75f;
constexpr int NeutralsPerGroup = 12;
constexpr int RunnersPerTrigger = 10;

Vector3 CrowdSlot(int i) {
  // Eight abreast, rows going back from the start line.
  return {(i % 8 - 3.5f) * Spacing, 0.f, -(i / 8) * Spacing};
}
Vector3 GroupPosition(int i) { return {(i % 3 - 1) * 2.5f, 0.f, 12.f + (i / 3) * 6.f}; }
Vector3 TriggerPosition(int i) { return {(i % 3 - 1) * 2.5f, 0.5f, 9.f + (i / 3) * 5.f}; }

struct GameSide {
  GameSide(int n, bench::Renderer renderer) : folder("crowdrun-bench") {
    session = bench::StartSession(folder, Step, renderer);
    level = LevelsManager::Instance()->CurrentLevel();
    if (!level) return;
    LevelCrowdController* crowd = level->CrowdController();

    auto* runner = engine::Resources::Load<engine::GameObject>("Characters/Runner");
    auto* group = engine::Resources::Load<engine::GameObject>("Levels/Parts/Neutrals12");
    const int present = crowd->CharactersCount();
    for (int i = present; i < n; ++i) {
      engine::GameObject* go = engine::Object::Instantiate(runner, level->transform());
      go->transform()->SetPosition(CrowdSlot(i));
      auto* character = go->GetComponent<RunningCharacter>();
      character->Initialize();
      crowd->RecruitCharacter(character, true);
    }
    for (int i = 0; i < n / NeutralsPerGroup; ++i) {
      engine::GameObject* go = engine::Object::Instantiate(group, level->transform());
      go->transform()->SetPosition(GroupPosition(i));
      for (RunningCharacter* character : go->GetComponentsInChildren<RunningCharacter>(false)) character->Initialize();
    }
    const int triggerLayer = engine::Layers::NameToLayer("Trigger");
    for (int i = 0; i < n / RunnersPerTrigger; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Pickup");
      go->transform()->SetParent(level->transform(), false);
      go->transform()->SetPosition(TriggerPosition(i));
      go->SetLayer(triggerLayer);
      auto* box = go->AddComponent<engine::BoxCollider>();
      box->SetSize({1, 1, 1});
      box->SetIsTrigger(true);
    }
    // The measured stretch is open road: the finish line waits far beyond it.
    if (::FinishTrigger* finish = level->FinishTrigger()) finish->transform()->SetPosition({0.f, 0.f, 1000.f});
    GameStateManager::Instance()->SetGameState(GameState::Game);
    // The crowd runs on its own for the whole measurement.
    level->ActivateBoost(1e6f);
  }
  // The session goes before its save folder.
  ~GameSide() { session.reset(); }
  int Runners() const { return level ? level->CrowdController()->CharactersCount() : 0; }

  TempFolder folder;
  std::unique_ptr<GameSession> session;
  LevelBase* level = nullptr;
};

bench::BulletSceneSpec BulletSpec(int n) {
  bench::BulletSceneSpec spec;
  spec.capsuleRadius = 0.3f;
  spec.capsuleHeight = 1.8f;
  spec.recruitRadius = 0.6f;
  spec.triggerHalfExtents = {0.5f, 0.5f, 0.5f};
  for (int i = 0; i < n; ++i) spec.runners.push_back(CrowdSlot(i) + Vector3(0, 0.9f, 0));
  for (int g = 0; g < n / NeutralsPerGroup; ++g)
    for (int k = 0; k < NeutralsPerGroup; ++k)
      spec.runners.push_back(GroupPosition(g) + Vector3((k % 3 - 1) * Spacing, 0.9f, (k / 3) * Spacing));
  for (int i = 0; i < n / RunnersPerTrigger; ++i) spec.triggers.push_back(TriggerPosition(i));
  return spec;
}

void RunGameStep(benchmark::State& state, bench::Renderer renderer) {
  engine::Log::SetVerbose(false);
  const int n = static_cast<int>(state.range(0));
  GameSide game(n, renderer);
  bench::BulletScene bullet(BulletSpec(n));
  if (!game.level) {
    state.SkipWithError("the game built no level");
    return;
  }
  const Vector3 velocity(0, 0, game.level->CrowdController()->CurrentMoveSpeed() * Step);
  for (int i = 0; i < 10; ++i) {
    game.session->Step();
    bullet.Step(velocity, Step, n);
  }
  double gameSeconds = 0, bulletSeconds = 0;
  uint64_t allocations = 0, calmAllocations = 0, calmSteps = 0;
  for (auto _ : state) {
    const int crowdBefore = game.Runners();
    const uint64_t before = bench::AllocationCount();
    auto t0 = Clock::now();
    game.session->Step();
    auto t1 = Clock::now();
    const uint64_t made = bench::AllocationCount() - before;
    allocations += made;
    // A step in which nobody joined or left the crowd: what a formed crowd costs.
    if (game.Runners() == crowdBefore) {
      calmAllocations += made;
      ++calmSteps;
    }
    bullet.Step(velocity, Step, n);
    auto t2 = Clock::now();
    gameSeconds += std::chrono::duration<double>(t1 - t0).count();
    bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
    benchmark::DoNotOptimize(bullet.Touching());
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["game_ms"] = gameSeconds / steps * 1e3;
  state.counters["bullet_ms"] = bulletSeconds / steps * 1e3;
  state.counters["game_per_bullet"] = bulletSeconds > 0 ? gameSeconds / bulletSeconds : 0;
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
  state.counters["allocs_per_calm_step"] = calmSteps ? static_cast<double>(calmAllocations) / calmSteps : 0;
  state.counters["calm_steps"] = static_cast<double>(calmSteps);
  state.counters["crowd_end"] = game.Runners();
  state.counters["bodies"] = static_cast<double>(n + (n / NeutralsPerGroup) * NeutralsPerGroup);
  if (renderer == bench::Renderer::Recorded) {
    const engine::FrameStats& frame = game.session->Render().LastFrameStats();
    state.counters["draw_calls"] = frame.drawCalls;
    state.counters["instances"] = frame.instances;
  }
}

void BM_GameStep(benchmark::State& state) { RunGameStep(state, bench::Renderer::Removed); }
void BM_GameStepDrawn(benchmark::State& state) { RunGameStep(state, bench::Renderer::Recorded); }
void BM_GameStepHeadless(benchmark::State& state) { RunGameStep(state, bench::Renderer::Headless); }

// A fixed number of steps keeps the crowd on the level's road (5 s of running).
BENCHMARK(BM_GameStep)->Arg(100)->Arg(300)->Arg(500)->Arg(1000)->Iterations(250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStepDrawn)->Arg(100)->Arg(300)->Arg(500)->Iterations(250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStepHeadless)->Arg(100)->Arg(500)->Iterations(250)->Unit(benchmark::kMillisecond);

}  // namespace
