#pragma once
// A reward's amount and its type's icon.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "resources/RewardSO.h"
#include "retention/RewardUiSettings.h"

class RewardUIElement : public engine::Behaviour {
  ENGINE_TYPE(RewardUIElement)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize(const Ardmoss::ResourcesFramework::RewardSO* reward);
  engine::Transform* ImageTransform() const { return rewardImage ? rewardImage->transform() : nullptr; }

  // The reward's string form: a coin reward's amount, otherwise its text.
  static std::string RewardString(const Ardmoss::ResourcesFramework::RewardSO* reward);

 private:
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<RewardUiSettings> uiSettings;
};
