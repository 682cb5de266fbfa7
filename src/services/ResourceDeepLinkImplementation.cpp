/*
 * Grants the linked reward on the first Apply. The collected flag is read from and written to the
 * save store on each use, with no copy held here.
 */
#include "services/ResourceDeepLinkImplementation.h"

#include "platform/runtime/Log.h"
#include "platform/storage/SaveStore.h"

void ResourceDeepLinkImplementation::Reflect(engine::Visitor& v) {
  DeepLinkImplementation::Reflect(v);
  v("_reward", _reward);
  v("_shouldUse", _shouldUse);
}

bool ResourceDeepLinkImplementation::IsResourceCollected() const {
  return engine::SaveStore::Instance().Load<bool>(SaveKey(), false);
}

void ResourceDeepLinkImplementation::SetIsResourceCollected(bool value) {
  engine::SaveStore::Instance().Save<bool>(SaveKey(), value);
}

void ResourceDeepLinkImplementation::Apply() {
  if (!IsResourceCollected()) {
    if (Ardmoss::ResourcesFramework::RewardSO* reward = _reward.Get()) {
      reward->Collect();
      // Use belongs to the grant: once the flag is set, applying the link again neither collects
      // the reward nor puts it to use.
      if (_shouldUse) reward->Use();
    } else {
      engine::Log::Error("Deep link '" + _key + "' (" + Name() + ") has no reward to grant");
    }
  }
  SetIsResourceCollected(true);
}
