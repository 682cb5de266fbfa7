/*
 * Drives a scene, the registered systems, tweens and routines through one frame in a fixed order,
 * after working out the frame's times from the clock. A static pointer names the current engine,
 * and MakeCurrent moves that pointer, Time and the active scene together. RunFrame switches to its
 * own engine first, so code called during the frame reads the right time. The scene may be null,
 * in which case the scene's steps are skipped.
 */
#include "platform/runtime/Engine.h"

#include <algorithm>

#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/SceneEngines.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// More fixed steps than this in one frame means the game cannot keep up; the rest is dropped.
constexpr int MaxFixedStepsPerFrame = 32;
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock, Scene* scene)
    : _clock(std::move(clock)),
      _scene(scene),
      _routines(std::make_unique<RoutineScheduler>()),
      _tweens(std::make_unique<TweenManager>()) {
  // The first frame's delta is measured from construction, not from the clock's zero.
  _lastRealtime = _clock->Now();
  if (_scene) _scene->Attachment<SceneEngines>().Add(this);
  MakeCurrent();
}

Engine::~Engine() {
  // Routines and tweens end while the facades still show this engine, so code that runs as
  // they go (a routine frame's locals, a kill callback) reaches the engine it belongs to.
  Engine* previous = g_current;
  if (previous != this) MakeCurrent();
  _routines->Clear();
  _tweens->KillAll(false);
  _routines.reset();
  _tweens.reset();
  if (_scene) _scene->Attachment<SceneEngines>().Remove(this);
  g_current = nullptr;
  Time::Show(nullptr);
  // The engine that was current before gets the facades back; if this one was current, none is
  // afterwards.
  if (previous && previous != this) previous->MakeCurrent();
}

void Engine::MakeCurrent() {
  g_current = this;
  Time::Show(&_time);
  if (_scene) Scene::SetActive(_scene);
}

Engine* Engine::Current() { return g_current; }

void Engine::AddSystem(EngineSystem* system) {
  // Adding a system twice has no effect, so it gets one call per phase. The list holds plain
  // pointers and the engine does not delete them.
  if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  _systems.erase(std::remove(_systems.begin(), _systems.end(), system), _systems.end());
}

void Engine::RunFrame() {
  if (g_current != this) MakeCurrent();
  _clock->BeginFrame();
  double now = _clock->Now();
  // A clock that steps backwards gives a delta of zero, not a negative one.
  float unscaled = static_cast<float>(std::max(0.0, now - _lastRealtime));
  _lastRealtime = now;
  float clamped = std::min(unscaled, _time.maximumDeltaTime);
  _time.realtime = now;
  _time.unscaledDeltaTime = unscaled;
  _time.unscaledTime += unscaled;
  // The limit applies before the scale. With the default maximum, a one-second hitch at time scale
  // 0.5 gives a deltaTime of about 0.167, while unscaledDeltaTime stays 1.
  _time.deltaTime = clamped * _time.timeScale;
  _time.time += _time.deltaTime;
  ++_time.frameCount;

  for (auto* s : _systems) s->BeginFrame();
  if (_scene) _scene->RunStarts();

  // Fixed steps catch up with scaled time; a zero step (time scale 0) runs none.
  int steps = 0;
  // With a step of 0.02 and time at 0.05, steps run to 0.02 and 0.04; the remaining 0.01 waits for
  // a later frame. The lower bound on the step matters because a zero step would never advance
  // fixedTime, and the 1e-9 absorbs rounding.
  while (_time.fixedDeltaTime > 1e-6f && _time.fixedTime + _time.fixedDeltaTime <= _time.time + 1e-9 &&
         steps < MaxFixedStepsPerFrame) {
    ++steps;
    _time.fixedTime += _time.fixedDeltaTime;
    _time.inFixedStep = true;
    if (_scene) _scene->RunFixedUpdate();
    for (auto* s : _systems) s->FixedStep(_time.fixedDeltaTime);
    // Cleared before the routines resume, so they do not see themselves as inside a fixed step.
    _time.inFixedStep = false;
    _routines->ResumeFixedUpdate();
  }
  // Moving fixedTime up to time discards the backlog, which would otherwise carry into the next
  // frame.
  if (steps == MaxFixedStepsPerFrame) _time.fixedTime = _time.time;

  if (_scene) {
    // A second pass, so that what the fixed steps added can start before this frame's update.
    _scene->RunStarts();
    _scene->RunUpdate();
  }
  for (auto* s : _systems) s->Update();
  _tweens->Update(_time.deltaTime, _time.unscaledDeltaTime);
  _routines->ResumeFrame();
  if (_scene) _scene->RunLateUpdate();
  for (auto* s : _systems) s->LateUpdate();
  for (auto* s : _systems) s->Render();
  _routines->ResumeEndOfFrame();
  for (auto* s : _systems) s->EndFrame();
  if (_scene) _scene->FlushDestroyed();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !_quitRequested; ++i) RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Tested before each frame and once more after the last, so a condition that already holds
    // runs no frame.
    if (condition()) return true;
    RunFrame();
  }
  return condition();
}

void Engine::SetApplicationPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  if (_scene) _scene->BroadcastApplicationPause(paused);
}

void Engine::SetApplicationFocused(bool focused) {
  if (_scene) _scene->BroadcastApplicationFocus(focused);
}

void Engine::Quit() {
  _quitRequested = true;
  if (_quitSent) return;
  // Set before the broadcast, so a quit hook that calls Quit again does not send it twice.
  _quitSent = true;
  if (_scene) _scene->BroadcastApplicationQuit();
}

}  // namespace engine
