#include "app/GameSession.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "core/GameStateManager.h"
#include "core/SingletonRegistry.h"
#include "flow/GameTypes.h"
#include "services/AppsFlyerAnalytics.h"
#include "services/LocalAdvertisement.h"
#include "services/MarketingManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/HapticsBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoader.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SystemLanguage.h"
#include "platform/runtime/Time.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/EventSystem.h"
#include "utils/GuidMapper.h"

namespace {

constexpr const char* StartupScene = "Main";
constexpr const char* QualitySettingsPath = "Settings/QualitySettings";
constexpr double HeadlessFrameSeconds = 1.0 / 60.0;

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

GameSessionBackends::GameSessionBackends() = default;
GameSessionBackends::~GameSessionBackends() = default;
GameSessionBackends::GameSessionBackends(GameSessionBackends&&) noexcept = default;
GameSessionBackends& GameSessionBackends::operator=(GameSessionBackends&&) noexcept = default;

GameSession::GameSession(const LaunchOptions& options, GameSessionBackends backends) : _options(options) {
  // Content names its types; both layers' lists are in before anything is loaded.
  engine::RegisterPlatformTypes();
  RegisterGameTypes();
  engine::Log::SetVerbose(_options.verbose);
  if (_options.saveDir) engine::SaveStore::Instance().SetDirectory(*_options.saveDir);
  if (_options.contentDir) engine::Resources::SetContentRoot(*_options.contentDir);
  engine::Random::InitState(_options.seed);
  engine::SystemLanguage::SetOverride(_options.language.value_or(""));
  AppsFlyerAnalytics::SetLaunchDeepLink(_options.deepLink.value_or(""));
  Marketing::MarketingManager::SetMenuEnabled(_options.marketing);
  // Only a run with a picture shows the sponsor card; headless play stays as without ads.
  LocalAdvertisement::SetPresentation(_options.headless && !_options.screenshot ? LocalAdvertisement::Presentation::Instant
                                                                                 : LocalAdvertisement::Presentation::Card);
  // A run without a window may start on a chosen date; the device clock then moves with the
  // game's real time, so a day, a week or a year can be shown without waiting.
  if (_options.now && (_options.headless || _options.screenshot)) {
    const engine::DeviceClock::TimePoint start = *_options.now;
    engine::DeviceClock::SetSource([start] {
      return start + std::chrono::duration_cast<engine::DeviceClock::Duration>(
                         std::chrono::duration<double>(engine::Time::RealtimeAsDouble()));
    });
    _deviceClockSet = true;
  }
  if (!backends.clock) backends.clock = std::make_unique<engine::VirtualClock>(HeadlessFrameSeconds);
  // Without a device, sound keeps its timing on the null backend.
  if (!backends.audio) backends.audio = std::make_unique<engine::NullAudioBackend>();
  // Nobody looks at a headless frame: the null renderer asks for no queues or draw lists.
  if (!backends.render)
    backends.render = std::make_unique<engine::NullRenderBackend>(engine::NullRenderBackend::Frames::Skip);

  _scene = std::make_unique<engine::Scene>(StartupScene, true);
  _engine = std::make_unique<engine::Engine>(std::move(backends.clock), _scene.get());
  // Touches first, so every later phase of a frame sees the same ones; the event system
  // turns them into pointer events on the interface in the same frame.
  _input = std::make_unique<engine::InputSystem>(backends.input);
  _engine->AddSystem(_input.get());
  _events = std::make_unique<engine::EventSystem>();
  _engine->AddSystem(_events.get());
  _audio = std::make_unique<engine::AudioSystem>(std::move(backends.audio), _engine.get());
  _haptics = std::make_unique<engine::Haptics>(std::move(backends.haptics), _engine.get());
  _physics = std::make_unique<engine::PhysicsWorld>(*_scene);
  _engine->AddSystem(_physics.get());
  _render = std::make_unique<engine::RenderSystem>(std::move(backends.render));
  _engine->AddSystem(_render.get());
  // Downloads answer on the main thread, once a frame.
  _http = std::make_unique<engine::HttpClient>();
  _engine->AddSystem(_http.get());
  engine::HttpClient::SetCurrent(_http.get());
}

GameSession::~GameSession() {
  if (_started) Finish();
  _scene->Clear();
  engine::HttpClient::SetCurrent(nullptr);
  _engine->RemoveSystem(_http.get());
  _http.reset();
  // The systems leave before the loop they belong to, the loop before its scene.
  _engine->RemoveSystem(_render.get());
  _render.reset();
  _engine->RemoveSystem(_physics.get());
  _physics.reset();
  _haptics.reset();
  _audio.reset();
  _engine->RemoveSystem(_events.get());
  _events.reset();
  _engine->RemoveSystem(_input.get());
  _input.reset();
  _engine.reset();
  _scene.reset();
  SingletonRegistry::ResetAll();
  engine::Resources::Clear();
  engine::QualitySettings::Reset();
  if (_deviceClockSet) engine::DeviceClock::Reset();
}

bool GameSession::Start(std::string* error) {
  if (_started) return true;
  // A folder that takes no saves would lose the whole run's progress without a word.
  if (const std::optional<std::string> problem = engine::SaveStore::Instance().FolderProblem()) {
    _savesRefused = true;
    if (error) *error = "can't start: " + *problem;
    return false;
  }
  // Playing on would restart progress from zero and later save that over the player's own.
  const std::vector<std::string> refused = engine::SaveStore::Instance().RefusedFiles();
  if (!refused.empty()) {
    _savesRefused = true;
    if (error) {
      *error = "can't start: " + refused.front();
      for (size_t i = 1; i < refused.size(); ++i) *error += "\n" + refused[i];
    }
    return false;
  }
  // The content is read only once the saves have a place: a start refused for its save folder
  // says that one thing.
  engine::QualitySettings::Apply(engine::Resources::Load<engine::QualitySettings>(QualitySettingsPath),
                                 _options.quality.value_or(""));
  GuidMapper::RuntimeInitialize();
  if (!engine::SceneLoader::Load(*_scene, StartupScene)) {
    if (error)
      *error = std::string("can't start: the start-up scene \"") + StartupScene + "\" is missing or broken";
    return false;
  }
  _started = true;
  return true;
}

bool GameSession::Ended() const { return _finished || _engine->QuitRequested(); }

void GameSession::Step() {
  if (!Ended()) _engine->RunFrame();
}

void GameSession::RunFrames(int count) {
  for (int i = 0; i < count && !Ended(); ++i) _engine->RunFrame();
}

void GameSession::Finish() {
  if (_finished) return;
  _finished = true;
  // Leaving the game goes through the pause notice, which is when services save.
  _engine->SetApplicationPaused(true);
  _engine->Quit();
}

std::string GameSession::Summary() const {
  GameState state = GameStateManager::HasInstance() ? GameStateManager::Instance()->GameState() : GameState::None;
  char line[256];
  std::snprintf(line, sizeof line, "crowdrun: %d frames, %.2f s of game time, game state %s, %zu scene objects\n",
                engine::Time::FrameCount(), engine::Time::TimeSinceStart(), StateName(state), _scene->ObjectCount());
  return line;
}
