#pragma once
// The frame loop. One frame: input, fixed steps (fixed updates, physics, contacts),
// update, tweens, routines, late update, render, end of frame, deferred destruction.
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameTime.h"

namespace engine {

class RoutineScheduler;
class Scene;
class TweenManager;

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

// An engine owns what a run of the game keeps between frames: its time, its routines and
// its tweens. The static facades (Time, Routines, TweenManager::Instance, Scene::Active)
// show the current engine: the one made last, or the one running a frame, so two engines
// can take turns. Dropping an engine stops its routines and kills its tweens.
class Engine {
 public:
  // The engine drives the given scene and reads time from the clock.
  Engine(std::unique_ptr<Clock> clock, Scene* scene);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  const FrameTime& GetTime() const { return _time; }
  RoutineScheduler& Scheduler() { return *_routines; }
  TweenManager& Tweens() { return *_tweens; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  Clock& GetClock() { return *_clock; }
  // Null once the scene was destroyed; the loop then runs its systems alone.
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
  friend class SceneEngines;
  // Points the facades at this engine.
  void MakeCurrent();
  void SceneGone() { _scene = nullptr; }

  std::unique_ptr<Clock> _clock;
  Scene* _scene;
  FrameTime _time;
  std::unique_ptr<RoutineScheduler> _routines;
  std::unique_ptr<TweenManager> _tweens;
  std::vector<EngineSystem*> _systems;
  double _lastRealtime = 0;
  bool _paused = false;
  bool _quitRequested = false;
  bool _quitSent = false;
};

}  // namespace engine
