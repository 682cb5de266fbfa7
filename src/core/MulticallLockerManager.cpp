#include "core/MulticallLockerManager.h"

#include "core/DelayManager.h"

MulticallLockerManager::~MulticallLockerManager() {
  // The unlocks point back at this manager.
  for (auto& [key, handle] : _currentRunLockers) engine::Routines::Stop(handle);
}

void MulticallLockerManager::TryPlay(const MulticallInfo& info, std::function<void()> successCallback) {
  if (_currentRunLockers.count(info.Key)) return;
  // Exactly zero and negative lock times never lock; any positive time does.
  if (!info.Key.empty() && info.LockTime > 0.f) {
    if (DelayManager* delays = DelayManager::Instance()) {
      std::string key = info.Key;
      _currentRunLockers[key] = delays->ExecuteInTimeUnscaled(info.LockTime, [this, key] { _currentRunLockers.erase(key); });
    }
  }
  if (successCallback) successCallback();
}
