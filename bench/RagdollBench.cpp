// Dead bodies: the cut of one runner mesh by the slicer, and a wave of deaths in a running
// crowd of 500: 100 of them die within one second (every other one cut by a blade, the rest
// falling as ragdolls), against the same crowd running the second before with nobody dying,
// in the same run. Frames are timed one by one (one physics step each, drawing left out);
// the worst and the mean frame of each second are reported, and the ragdolls the pool made,
// after one level and after the next one (they must not grow).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchSession.h"
#include "app/GameSession.h"
#include "characters/LevelCrowdController.h"
#include "characters/RagdollPool.h"
#include "characters/RunningCharacter.h"
#include "core/GameStateManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "obstacles/FinishTrigger.h"
#include "platform/render/MeshLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/slicer/MeshSlicer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float Step = 1.f / 60.f;
constexpr int FramesPerSecond = 60;

void BM_CutRunnerMesh(benchmark::State& state) {
  engine::Log::SetVerbose(false);
  const engine::Mesh* runner = engine::MeshLibrary::Get("Runner");
  if (!runner) {
    state.SkipWithError("no runner mesh");
    return;
  }
  // The runner at rest, cut slantwise through the waist.
  const std::vector<engine::Matrix4> pose(runner->boneNames.size(), engine::Matrix4(1.f));
  const engine::SlicePlane plane({0.f, 1.f, 0.f}, {0.35f, 1.f, 0.15f});
  int triangles = 0;
  for (auto _ : state) {
    engine::MeshSliceResult result = engine::MeshSlicer::Slice(*runner, plane, &pose);
    triangles = result.upper->TriangleCount() + result.lower->TriangleCount();
    benchmark::DoNotOptimize(result);
  }
  state.counters["triangles_in"] = runner->TriangleCount();
  state.counters["triangles_out"] = triangles;
}
BENCHMARK(BM_CutRunnerMesh)->Unit(benchmark::kMicrosecond);

struct Crowd500 {
  Crowd500() : folder("crowdrun-bench"), session(bench::StartSession(folder, Step, bench::Renderer::Removed)) {}
  ~Crowd500() { session.reset(); }

  // The current level with a running crowd of `count`, eight abreast.
  LevelBase* Fill(int count) {
    LevelBase* level = LevelsManager::Instance()->CurrentLevel();
    if (!level) return nullptr;
    LevelCrowdController* crowd = level->CrowdController();
    auto* runner = engine::Resources::Load<engine::GameObject>("Characters/Runner");
    for (int i = crowd->CharactersCount(); i < count; ++i) {
      engine::GameObject* go = engine::Object::Instantiate(runner, level->transform());
      go->transform()->SetPosition({(i % 8 - 3.5f) * 0.75f, 0.f, -(i / 8) * 0.75f});
      auto* character = go->GetComponent<RunningCharacter>();
      character->Initialize();
      crowd->RecruitCharacter(character, true);
    }
    if (::FinishTrigger* finish = level->FinishTrigger()) finish->transform()->SetPosition({0.f, 0.f, 1000.f});
    GameStateManager::Instance()->SetGameState(GameState::Game);
    level->ActivateBoost(1e6f);
    return level;
  }

  // One second of frames; `dying` runners of the crowd die spread over it.
  void Second(LevelBase* level, int dying, std::vector<double>& frames) {
    int killed = 0;
    for (int f = 0; f < FramesPerSecond; ++f) {
      const int due = dying * (f + 1) / FramesPerSecond;
      auto t0 = Clock::now();
      while (killed < due) {
        const auto& members = level->CrowdController()->CurrentCharacters();
        RunningCharacter* victim = nullptr;
        for (const auto& member : members)
          if (member) victim = member.Get();
        if (!victim) break;
        victim->KillCharacter(killed % 2 ? CharacterKillType::Ragdoll : CharacterKillType::Cutting);
        ++killed;
      }
      session->Step();
      frames.push_back(std::chrono::duration<double>(Clock::now() - t0).count() * 1e3);
    }
  }

  TempFolder folder;
  std::unique_ptr<GameSession> session;
};

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}
double Worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void BM_RagdollWave(benchmark::State& state) {
  engine::Log::SetVerbose(false);
  Crowd500 game;
  const auto* ragdoll = engine::Resources::Load<engine::GameObject>("Characters/RunnerRagdoll");
  std::vector<double> calm, wave, after, calm2, wave2;
  int createdFirst = 0, createdSecond = 0, crowdAfter = 0;
  for (auto _ : state) {
    LevelBase* level = game.Fill(500);
    if (!level) {
      state.SkipWithError("the game built no level");
      return;
    }
    for (int i = 0; i < 10; ++i) game.session->Step();
    game.Second(level, 0, calm);
    game.Second(level, 100, wave);
    game.Second(level, 0, after);
    crowdAfter = level->CrowdController()->CharactersCount();
    createdFirst = RagdollPool::Instance()->CreatedCount(ragdoll);
    // The next level, the same again: the pool made no more ragdolls.
    LevelsManager::Instance()->CreateLevel();
    game.session->RunFrames(2);
    level = game.Fill(500);
    for (int i = 0; i < 10; ++i) game.session->Step();
    game.Second(level, 0, calm2);
    game.Second(level, 100, wave2);
    createdSecond = RagdollPool::Instance()->CreatedCount(ragdoll);
  }
  state.counters["calm_mean_ms"] = Mean(calm);
  state.counters["calm_worst_ms"] = Worst(calm);
  state.counters["wave_mean_ms"] = Mean(wave);
  state.counters["wave_worst_ms"] = Worst(wave);
  state.counters["after_mean_ms"] = Mean(after);
  state.counters["after_worst_ms"] = Worst(after);
  state.counters["wave_per_calm_mean"] = Mean(calm) > 0 ? Mean(wave) / Mean(calm) : 0;
  state.counters["wave_per_calm_worst"] = Worst(calm) > 0 ? Worst(wave) / Worst(calm) : 0;
  state.counters["level2_calm_worst_ms"] = Worst(calm2);
  state.counters["level2_wave_worst_ms"] = Worst(wave2);
  state.counters["level2_wave_mean_ms"] = Mean(wave2);
  state.counters["crowd_after"] = crowdAfter;
  state.counters["ragdolls_level1"] = createdFirst;
  state.counters["ragdolls_level2"] = createdSecond;
}
BENCHMARK(BM_RagdollWave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
