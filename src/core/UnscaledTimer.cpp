/*
 * Ties the timer to the updater's unscaled list: Start joins it, and Stop or destruction leaves
 * it.
 */
#include "core/UnscaledTimer.h"

#include "core/CustomUpdater.h"

namespace CustomUpdate {

UnscaledTimer::~UnscaledTimer() {
  // The check keeps a late destructor from asking for an updater that does not exist.
  if (CustomUpdater::HasInstance()) CustomUpdater::Instance()->UnregisterUnscaled(this);
}

void UnscaledTimer::Start() {
  TimerBase::Start();
  if (CustomUpdater* updater = CustomUpdater::Instance()) updater->RegisterUnscaled(this);
}

void UnscaledTimer::Stop() {
  TimerBase::Stop();
  if (CustomUpdater* updater = CustomUpdater::Instance()) updater->UnregisterUnscaled(this);
}

}  // namespace CustomUpdate
