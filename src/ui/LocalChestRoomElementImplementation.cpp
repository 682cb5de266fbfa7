/*
 * Sends a won reward through the universal screen's currency flight and hands over the payment
 * callback to run when the flight ends.
 */
#include "ui/LocalChestRoomElementImplementation.h"

#include "platform/scene/ComponentLog.h"
#include "ui/CurrencyAnimationSpawnInfo.h"
#include "ui/ScreensManager.h"
#include "ui/UiPositionUtils.h"
#include "ui/UniversalScreen.h"

void LocalChestRoomElementImplementation::GiveCurrency(Ardmoss::ResourcesFramework::RewardSO& reward,
                                                       engine::Transform* from, std::function<void()> onGiven) {
  CurrencyAnimationSpawnInfo spawn;
  // Without a source slot the coins start from this element itself.
  spawn.SpawnPosition = UiPositionUtils::WorldPosition(from ? from : transform());
  UniversalScreen* universal = ScreensManager::Instance()->GetUniversalScreen<UniversalScreen>();
  if (!universal) {
    engine::ComponentLog::Error(*this, "no universal screen to fly the coins to; they are paid at once");
    // The callback must still run here, or the reward would never be paid.
    if (onGiven) onGiven();
    return;
  }
  universal->PlayCurrencyAnimation(reward.RewardType(), spawn, std::move(onGiven));
}
