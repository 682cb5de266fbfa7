/*
 * Lets callers throttle a repeated effect without including the manager's own header.
 */
#pragma once
// Shortcut to MulticallLockerManager::Instance()->TryPlay.
#include <functional>

#include "core/MulticallInfo.h"

class MulticallLockerUtils {
 public:
  static void TryPlay(const MulticallInfo& info, std::function<void()> successCallback = {});
};
