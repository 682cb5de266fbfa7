#pragma once
// How the chest room pays a reward that may be a skin: a skin is reported as won in the room
// and, when the room's settings ask for it, put on at once; anything else is just collected.
namespace Ardmoss::ResourcesFramework {
class RewardSO;
}

class ChestRoomSkinCollector {
 public:
  static void Collect(Ardmoss::ResourcesFramework::RewardSO& reward, bool shouldUseNewSkin);
};
