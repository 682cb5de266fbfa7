// A crowd of 500 runners (the shipped runner template) running into a line of the shipped saws
// across the whole road, against the same crowd on the empty road, in the same run. The
// measured window is the second from the first cut: about 100 runners are cut in it. Each
// iteration builds the scene afresh, runs the crowd up to the line and times every frame of
// the window (one physics step each, drawing left out); the counters are the worst and the
// mean frame of all iterations, and the runners cut in the window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "../tests/TempFolder.h"
#include "app/GameSession.h"
#include "characters/LevelCrowdController.h"
#include "characters/RunningCharacter.h"
#include "core/GameStateManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "obstacles/FinishTrigger.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;

constexpr float Step = 0.02f;
constexpr int Runners = 500;
constexpr int Abreast = 10;
constexpr float Spacing = 0.6f;
// The saws stand this far ahead of the front row.
constexpr float SawLineZ = 3.f;
// One second of frames.
constexpr int WindowFrames = 50;

struct Frames {
  double worst = 0;
  double total = 0;
  int count = 0;
  int cut = 0;
  // Frames the crowd ran before the first cut.
  int approach = 0;
};

// One scene: the shipped first level, the crowd in a block at the start, the finish far away,
// and a line of saws across the road when asked.
void RunScene(bool withSaws, Frames& frames) {
  TempFolder folder("crowdrun-bench");
  LaunchOptions options;
  options.headless = true;
  options.saveDir = folder.String();
  GameSessionBackends backends;
  backends.clock = std::make_unique<engine::VirtualClock>(Step);
  auto session = std::make_unique<GameSession>(options, std::move(backends));
  session->Start();
  session->GetEngine().RemoveSystem(&session->Render());
  session->RunFrames(2);
  LevelBase* level = LevelsManager::Instance()->CurrentLevel();
  if (!level) return;
  LevelCrowdController* crowd = level->CrowdController();
  auto* runner = engine::Resources::Load<engine::GameObject>("Characters/Runner");
  for (int i = crowd->CharactersCount(); i < Runners; ++i) {
    engine::GameObject* go = engine::Object::Instantiate(runner, level->transform());
    go->transform()->SetPosition({(i % Abreast - (Abreast - 1) * 0.5f) * Spacing, 0.f, -(i / Abreast) * Spacing});
    auto* character = go->GetComponent<RunningCharacter>();
    character->Initialize();
    crowd->RecruitCharacter(character, true);
  }
  if (withSaws) {
    auto* saw = engine::Resources::Load<engine::GameObject>("Prefabs/Hazards/Saw");
    for (int i = 0; i < 7; ++i) {
      engine::GameObject* go = engine::Object::Instantiate(saw, level->transform());
      go->transform()->SetPosition({(i - 3) * 1.f, 0.f, SawLineZ});
    }
  }
  if (::FinishTrigger* finish = level->FinishTrigger()) finish->transform()->SetPosition({0.f, 0.f, 1000.f});
  GameStateManager::Instance()->SetGameState(GameState::Game);
  // The crowd runs on its own at its ordinary speed (a boost would make it immune to saws).
  crowd->SetIsAutoRun(true);
  crowd->SetCurrentMoveSpeed(crowd->DefaultMovingSpeed());

  // Up to the line: the window opens with the frame after the first cut, and the road
  // without saws opens it after as many frames.
  int approach = 0;
  for (; approach < 600; ++approach) {
    if (crowd->CharactersCount() < Runners) break;
    if (!withSaws && frames.approach > 0 && approach >= frames.approach) break;
    session->Step();
  }
  if (withSaws) frames.approach = approach;
  const int before = crowd->CharactersCount();
  for (int i = 0; i < WindowFrames; ++i) {
    const auto t0 = Clock::now();
    session->Step();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    frames.worst = std::max(frames.worst, ms);
    frames.total += ms;
    ++frames.count;
  }
  frames.cut += before - crowd->CharactersCount();
  session.reset();
}

void BM_SawLineCrowd(benchmark::State& state) {
  engine::Log::SetVerbose(false);
  Frames saws, empty;
  int iterations = 0;
  for (auto _ : state) {
    RunScene(true, saws);
    empty.approach = saws.approach;
    RunScene(false, empty);
    ++iterations;
  }
  if (saws.count == 0 || empty.count == 0) {
    state.SkipWithError("the game built no level");
    return;
  }
  state.counters["saws_worst_ms"] = saws.worst;
  state.counters["saws_mean_ms"] = saws.total / saws.count;
  state.counters["empty_worst_ms"] = empty.worst;
  state.counters["empty_mean_ms"] = empty.total / empty.count;
  state.counters["worst_ratio"] = empty.worst > 0 ? saws.worst / empty.worst : 0;
  state.counters["mean_ratio"] = empty.total > 0 ? (saws.total / saws.count) / (empty.total / empty.count) : 0;
  state.counters["cut_per_second"] = static_cast<double>(saws.cut) / iterations;
  state.counters["lost_on_empty_road"] = static_cast<double>(empty.cut) / iterations;
}

BENCHMARK(BM_SawLineCrowd)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
