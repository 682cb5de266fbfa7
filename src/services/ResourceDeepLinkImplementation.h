#pragma once
// A marketing link that grants a reward once per install (and puts it to use, a skin worn,
// when set); the grant is remembered in the save under "<key>_deeplink_collected".
#include <string>

#include "platform/scene/Ref.h"
#include "resources/RewardSO.h"
#include "services/DeepLinkImplementation.h"

class ResourceDeepLinkImplementation : public DeepLinkImplementation {
  ENGINE_TYPE(ResourceDeepLinkImplementation)

 public:
  static constexpr const char* CollectedPostfix = "_deeplink_collected";

  void Reflect(engine::Visitor& v) override;
  void Apply() override;

  Ardmoss::ResourcesFramework::RewardSO* Reward() const { return _reward.Get(); }
  std::string SaveKey() const { return _key + CollectedPostfix; }
  bool IsResourceCollected() const;
  void SetIsResourceCollected(bool value);

 private:
  engine::Ref<Ardmoss::ResourcesFramework::RewardSO> _reward;
  bool _shouldUse = true;
};
