#include "platform/runtime/Engine.h"

#include <algorithm>

#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// More fixed steps than this in one frame means the game cannot keep up; the rest is dropped.
constexpr int MaxFixedStepsPerFrame = 32;
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock, Scene* scene) : _clock(std::move(clock)), _scene(scene) {
  Time::Reset();
  _lastRealtime = _clock->Now();
  g_current = this;
  if (_scene) Scene::SetActive(_scene);
}

Engine::~Engine() {
  Routines::Clear();
  TweenManager::Instance().KillAll(false);
  if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

void Engine::AddSystem(EngineSystem* system) {
  if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  _systems.erase(std::remove(_systems.begin(), _systems.end(), system), _systems.end());
}

void Engine::RunFrame() {
  _clock->BeginFrame();
  double now = _clock->Now();
  float unscaled = static_cast<float>(std::max(0.0, now - _lastRealtime));
  _lastRealtime = now;
  float clamped = std::min(unscaled, Time::_maximumDeltaTime);
  Time::_realtime = now;
  Time::_unscaledDeltaTime = unscaled;
  Time::_unscaledTime += unscaled;
  Time::_deltaTime = clamped * Time::_timeScale;
  Time::_time += Time::_deltaTime;
  ++Time::_frameCount;

  for (auto* s : _systems) s->BeginFrame();
  if (_scene) _scene->RunStarts();

  // Fixed steps catch up with scaled time; a zero step (time scale 0) runs none.
  int steps = 0;
  while (Time::_fixedDeltaTime > 1e-6f && Time::_fixedTime + Time::_fixedDeltaTime <= Time::_time + 1e-9 &&
         steps < MaxFixedStepsPerFrame) {
    ++steps;
    Time::_fixedTime += Time::_fixedDeltaTime;
    Time::_inFixedStep = true;
    if (_scene) _scene->RunFixedUpdate();
    for (auto* s : _systems) s->FixedStep(Time::_fixedDeltaTime);
    Time::_inFixedStep = false;
    Routines::ResumeFixedUpdate();
  }
  if (steps == MaxFixedStepsPerFrame) Time::_fixedTime = Time::_time;

  if (_scene) {
    _scene->RunStarts();
    _scene->RunUpdate();
  }
  for (auto* s : _systems) s->Update();
  TweenManager::Instance().Update(Time::_deltaTime, Time::_unscaledDeltaTime);
  Routines::ResumeFrame();
  if (_scene) _scene->RunLateUpdate();
  for (auto* s : _systems) s->LateUpdate();
  for (auto* s : _systems) s->Render();
  Routines::ResumeEndOfFrame();
  for (auto* s : _systems) s->EndFrame();
  if (_scene) _scene->FlushDestroyed();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !_quitRequested; ++i) RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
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
  _quitSent = true;
  if (_scene) _scene->BroadcastApplicationQuit();
}

}  // namespace engine
