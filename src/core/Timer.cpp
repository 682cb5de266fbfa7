#include "core/Timer.h"

#include "core/CustomUpdater.h"

namespace CustomUpdate {

Timer::~Timer() {
  // A timer dropped while registered leaves the updater's list with it.
  if (CustomUpdater::HasInstance()) CustomUpdater::Instance()->Unregister(this);
}

void Timer::Start() {
  TimerBase::Start();
  if (CustomUpdater* updater = CustomUpdater::Instance()) updater->Register(this);
}

void Timer::Stop() {
  TimerBase::Stop();
  if (CustomUpdater* updater = CustomUpdater::Instance()) updater->Unregister(this);
}

}  // namespace CustomUpdate
