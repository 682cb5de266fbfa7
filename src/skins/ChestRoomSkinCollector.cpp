/*
 * Stamps the unlock type before collecting, so it is already in place when Collect() runs, and
 * uses the skin only afterwards.
 */
#include "skins/ChestRoomSkinCollector.h"

#include "resources/RewardSO.h"
#include "skins/ISkinReward.h"
#include "skins/SkinUnlockTypes.h"

void ChestRoomSkinCollector::Collect(Ardmoss::ResourcesFramework::RewardSO& reward, bool shouldUseNewSkin) {
  auto* skin = dynamic_cast<ISkinReward*>(&reward);
  if (skin) skin->SetUnlockType(SkinUnlockTypes::ChestRoom);
  reward.Collect();
  if (skin && shouldUseNewSkin) skin->Use(true);
}
