#pragma once
// One run of the game, whichever front end shows it. The session does the start-up every
// front end shares (log level, save folder, content folder, random seed, the asset
// identifier map), owns the scene "Main" and the frame loop with its systems (input, the
// interface's event system, audio, physics, the renderer) and ends the run the same way
// each time: the application-pause notice (when services save), then quit.
//
// A front end picks the backends: the window gives the system clock, the sound device, an
// OpenGL renderer and its mouse and touch events; headless runs take the virtual clock and
// the null twins; a scripted player (tests, autoplay) brings its own input source and calls
// Step() frame by frame.
//
//   GameSession session(options, std::move(backends));
//   if (!session.Start(&error)) ...;
//   session.RunFrames(600);      // or Step() in a loop of one's own
//   session.Finish();
//   out << session.Summary();
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class AudioBackend;
class AudioSystem;
class Clock;
class Engine;
class EventSystem;
class HttpClient;
class Haptics;
class HapticsBackend;
class InputSource;
class InputSystem;
class IRenderBackend;
class PhysicsWorld;
class RenderSystem;
class Scene;
}  // namespace engine

struct GameSessionBackends {
  GameSessionBackends();
  ~GameSessionBackends();
  GameSessionBackends(GameSessionBackends&&) noexcept;
  GameSessionBackends& operator=(GameSessionBackends&&) noexcept;

  // Null members get the headless choice: the virtual clock at 60 frames a second, the null
  // audio backend, the null renderer (asking for no frames), no input.
  std::unique_ptr<engine::Clock> clock;
  std::unique_ptr<engine::AudioBackend> audio;
  std::unique_ptr<engine::IRenderBackend> render;
  // The game controller's rumble in the window; the null twin otherwise.
  std::unique_ptr<engine::HapticsBackend> haptics;
  // Not owned; it must outlive the session (or be taken away with Input().SetSource).
  engine::InputSource* input = nullptr;
};

class GameSession {
 public:
  // Applies the options and builds the loop and its systems; nothing runs yet.
  GameSession(const LaunchOptions& options, GameSessionBackends backends);
  // Finishes a started run that was not finished, then clears the scene and forgets every
  // singleton and loaded resource, so the next session starts clean.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the start-up scene. False when it is missing or broken, or when a file of the save
  // folder can't be opened (then nothing loads, so nothing is written over it); `error` then
  // holds the message a front end prints.
  bool Start(std::string* error = nullptr);
  bool Started() const { return _started; }
  // True when Start() refused because of the save folder: the player has to fix it, so front
  // ends tell it apart from a broken build.
  bool SavesRefused() const { return _savesRefused; }

  // One frame of the game; nothing once the run has finished or quit.
  void Step();
  void RunFrames(int count);
  // True once Finish() ran or the game asked to quit.
  bool Ended() const;

  // The pause notice, then quit. Runs once; later calls do nothing.
  void Finish();
  bool Finished() const { return _finished; }

  // "crowdrun: <frames> frames, <seconds> s of game time, game state <state>, <objects> scene
  // objects", with a line break.
  std::string Summary() const;

  const LaunchOptions& Options() const { return _options; }
  engine::Engine& GetEngine() { return *_engine; }
  engine::Scene& GetScene() { return *_scene; }
  engine::InputSystem& Input() { return *_input; }
  engine::EventSystem& Events() { return *_events; }
  engine::AudioSystem& Audio() { return *_audio; }
  engine::Haptics& Haptics() { return *_haptics; }
  engine::PhysicsWorld& Physics() { return *_physics; }
  engine::RenderSystem& Render() { return *_render; }

 private:
  LaunchOptions _options;
  std::unique_ptr<engine::Scene> _scene;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::InputSystem> _input;
  std::unique_ptr<engine::EventSystem> _events;
  std::unique_ptr<engine::AudioSystem> _audio;
  std::unique_ptr<engine::Haptics> _haptics;
  std::unique_ptr<engine::PhysicsWorld> _physics;
  std::unique_ptr<engine::RenderSystem> _render;
  std::unique_ptr<engine::HttpClient> _http;
  bool _started = false;
  bool _savesRefused = false;
  bool _finished = false;
  // The device clock was pointed at --now and goes back to the system clock at the end.
  bool _deviceClockSet = false;
};
