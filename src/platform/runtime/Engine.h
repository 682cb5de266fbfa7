#pragma once
// The frame loop. One frame: input, fixed steps (fixed updates, physics, contacts),
// update, tweens, routines, late update, render, end of frame, deferred destruction.
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Clock.h"

namespace engine {

class Scene;

// A backend that takes part in the frame (input, physics, renderer, audio ...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float step) {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
};

class Engine {
 public:
  // The engine drives the given scene and reads time from the clock.
  Engine(std::unique_ptr<Clock> clock, Scene* scene);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  Clock& GetClock() { return *_clock; }
  Scene* GetScene() const { return _scene; }

  void RunFrame();
  void RunFrames(int count);
  // Runs frames until the condition holds or maxFrames have run; true when it held.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);

  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);
  // Sends the quit notification once; the front end then stops calling RunFrame.
  void Quit();
  bool QuitRequested() const { return _quitRequested; }
  bool IsPaused() const { return _paused; }

 private:
  std::unique_ptr<Clock> _clock;
  Scene* _scene;
  std::vector<EngineSystem*> _systems;
  double _lastRealtime = 0;
  bool _paused = false;
  bool _quitRequested = false;
  bool _quitSent = false;
};

}  // namespace engine
