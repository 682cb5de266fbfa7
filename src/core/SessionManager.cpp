/*
 * Accumulates real play time in the save store, adding the stretch since the last write each time.
 * The seconds and minutes getters accumulate before they read, so calling them also writes to the
 * store.
 */
#include "core/SessionManager.h"

#include "core/ProgressCheckpoint.h"
#include "platform/runtime/Time.h"
#include "platform/storage/SaveStore.h"

float SessionManager::SessionTime() const { return engine::Time::RealtimeSinceStartup(); }

float SessionManager::IngameTimeSecondsStorage() const {
  return engine::SaveStore::Instance().Load<float>(IngameTimeSecondsKey, 0.f);
}

void SessionManager::SetIngameTimeSecondsStorage(float value) {
  engine::SaveStore::Instance().Save(IngameTimeSecondsKey, value);
}

float SessionManager::IngameTimeSeconds() {
  RememberIngameTime();
  return IngameTimeSecondsStorage();
}

float SessionManager::IngameTimeMinutes() {
  RememberIngameTime();
  return IngameTimeSecondsStorage() / 60.f;
}

void SessionManager::RememberIngameTime() {
  const float now = engine::Time::RealtimeSinceStartup();
  SetIngameTimeSecondsStorage(IngameTimeSecondsStorage() + (now - _lastWroteTime));
  // Moving the mark keeps a stretch from being counted twice: with 100 stored and the mark at 20,
  // a call at 50 stores 130, and another at 55 adds only 5.
  _lastWroteTime = now;
}

void SessionManager::Initialize() {
  ProgressCheckpoint::Instance()->Reached.Subscribe(this, [this] { RememberIngameTime(); });
}

void SessionManager::OnApplicationPause(bool paused) {
  if (paused) RememberIngameTime();
}

void SessionManager::OnApplicationQuit() { _isQuiting = true; }
