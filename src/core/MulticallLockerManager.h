#pragma once
// Lets one call of a repeated effect through and suppresses the same key for a short real
// time after it (many crowd members touching one pickup in a frame play one sound).
#include <functional>
#include <map>
#include <string>

#include "core/MulticallInfo.h"
#include "core/Singleton.h"
#include "platform/runtime/Routine.h"

class MulticallLockerManager : public Singleton<MulticallLockerManager> {
 public:
  ~MulticallLockerManager() override;

  void TryPlay(const MulticallInfo& info, std::function<void()> successCallback = {});
  bool IsLocked(const std::string& key) const { return _currentRunLockers.count(key) != 0; }

 private:
  // Key -> the pending unlock.
  std::map<std::string, engine::RoutineHandle> _currentRunLockers;
};
