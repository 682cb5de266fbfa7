/*
 * Runs Build at once and, given a DelayManager, BuildLater one frame later.
 */
#include "services/MarketingBuilder.h"

#include "core/DelayManager.h"

namespace Marketing {

void MarketingBuilder::Start() {
  Build();
  if (DelayManager* delays = DelayManager::Instance()) delays->ExecuteInOneFrame(this, [this] { BuildLater(); });
}

}  // namespace Marketing
