/*
 * Forwards to the manager singleton, moving the callback along instead of copying it.
 */
#include "core/MulticallLockerUtils.h"

#include "core/MulticallLockerManager.h"

void MulticallLockerUtils::TryPlay(const MulticallInfo& info, std::function<void()> successCallback) {
  MulticallLockerManager::Instance()->TryPlay(info, std::move(successCallback));
}
