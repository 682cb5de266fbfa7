#include "app/HeadlessApp.h"

#include <cstdio>
#include <memory>
#include <ostream>

#include "app/AutoplayPlayer.h"
#include "core/GameStateManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "core/SingletonRegistry.h"
#include "platform/random/Random.h"
#include "utils/GuidMapper.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoader.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SaveStore.h"

namespace {

const char* StateName(GameState state) {
  switch (state) {
    case GameState::None: return "None";
    case GameState::Menu: return "Menu";
    case GameState::Game: return "Game";
    case GameState::Shop: return "Shop";
    case GameState::Loading: return "Loading";
    case GameState::LevelsScreen: return "LevelsScreen";
    case GameState::Finish: return "Finish";
    case GameState::Guns: return "Guns";
  }
  return "?";
}

}  // namespace

int HeadlessApp::Run(std::ostream& out) {
  engine::Log::SetVerbose(_options.verbose);
  if (_options.saveDir) engine::SaveStore::Instance().SetDirectory(*_options.saveDir);
  if (_options.contentDir) engine::Resources::SetContentRoot(*_options.contentDir);
  engine::Random::InitState(_options.seed);
  GuidMapper::RuntimeInitialize();

  {
    engine::Scene scene("Main", true);
    engine::Engine loop(std::make_unique<engine::VirtualClock>(1.0 / 60.0), &scene);
    // Null backends: sound keeps its timing without a device.
    engine::AudioSystem audio(std::make_unique<engine::NullAudioBackend>(), &loop);
    engine::PhysicsWorld physics;
    loop.AddSystem(&physics);
    // Touches come from a script: none for a plain run, the scripted player's for autoplay.
    engine::ScriptedInput script;
    engine::InputSystem input(&script);
    input.MakeCurrent();
    loop.AddSystem(&input);
    engine::EventSystem events;
    loop.AddSystem(&events);
    if (!engine::SceneLoader::Load(scene, "Main")) {
      std::fprintf(stderr, "crowdrun: can't start: the start-up scene \"Main\" is missing or broken\n");
      return 1;
    }
    if (_options.autoplay) {
      AutoplayPlayer player(loop, script);
      const bool played = player.Play(*_options.autoplay, out);
      loop.SetApplicationPaused(true);
      loop.Quit();
      scene.Clear();
      SingletonRegistry::ResetAll();
      engine::Resources::Clear();
      return played ? 0 : 1;
    }
    int frames = _options.frames.value_or(600);
    loop.RunFrames(frames);
    // Leaving the game goes through the pause notice, which is when services save.
    loop.SetApplicationPaused(true);
    loop.Quit();

    GameState state = GameStateManager::HasInstance() ? GameStateManager::Instance()->GameState() : GameState::None;
    char line[256];
    std::snprintf(line, sizeof line, "crowdrun: %d frames, %.2f s of game time, game state %s, %zu scene objects\n",
                  engine::Time::FrameCount(), engine::Time::TimeSinceStart(), StateName(state), scene.ObjectCount());
    out << line;
    scene.Clear();
  }
  SingletonRegistry::ResetAll();
  engine::Resources::Clear();
  return 0;
}
