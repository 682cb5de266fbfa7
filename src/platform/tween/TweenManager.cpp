#include "platform/tween/TweenManager.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

float UsableDelta(float delta, const char* which) {
  if (delta >= 0.f && std::isfinite(delta)) return delta;
  Log::Warning(std::string("tween update: ") + which + " delta " + std::to_string(delta) + " is not valid, using 0");
  return 0.f;
}

}  // namespace

TweenManager& TweenManager::Instance() {
  TweenManager* current = Current();
  if (!current) throw std::logic_error("TweenManager::Instance with no engine running");
  return *current;
}

TweenManager* TweenManager::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Tweens() : nullptr;
}

TweenManager::~TweenManager() {
  // Callbacks may hold handles to their own tween; releasing them breaks those cycles.
  for (auto& tween : _tweens) tween->Release();
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (_updating || TweenCore::InCallback()) {
    Log::Warning("tween update: called from inside a tween callback, ignored");
    return;
  }
  scaledDelta = UsableDelta(scaledDelta, "scaled");
  unscaledDelta = UsableDelta(unscaledDelta, "unscaled");

  _updating = true;
  DropEnded();
  // Only the tweens present now; ones added by callbacks wait for the next frame. Index
  // access because callbacks may grow the vector; the objects themselves stay put.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* tween = _tweens[i].get();
    if (tween->IsActive()) tween->Advance(tween->IgnoresTimeScale() ? unscaledDelta : scaledDelta);
  }
  _updating = false;
  DropEnded();
}

void TweenManager::KillAll(bool complete) {
  // A copy: callbacks may add tweens while we go.
  std::vector<std::shared_ptr<TweenCore>> running = _tweens;
  for (auto& tween : running) tween->Kill(complete);
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->IsActive(); }));
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  if (tween) _tweens.push_back(std::move(tween));
}

void TweenManager::DropEnded() {
  auto ended = std::stable_partition(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->IsActive(); });
  for (auto it = ended; it != _tweens.end(); ++it) (*it)->Release();
  _tweens.erase(ended, _tweens.end());
}

}  // namespace engine
