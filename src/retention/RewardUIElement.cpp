/*
 * Writes a reward's amount or text and picks its icon by reward type from the shared settings.
 */
#include "retention/RewardUIElement.h"

#include "platform/scene/ComponentLog.h"
#include "resources/IHasAmount.h"

void RewardUIElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("rewardText", rewardText);
  v("rewardImage", rewardImage);
  v("uiSettings", uiSettings);
}

std::string RewardUIElement::RewardString(const Ardmoss::ResourcesFramework::RewardSO* reward) {
  if (!reward) return "";
  // An amount wins over the reward's own text.
  if (auto* amount = dynamic_cast<const Ardmoss::ResourcesFramework::IHasAmount*>(reward))
    return std::to_string(amount->Amount());
  return reward->Text();
}

void RewardUIElement::Initialize(const Ardmoss::ResourcesFramework::RewardSO* reward) {
  if (engine::Text* text = rewardText.Get()) text->SetText(RewardString(reward));
  // A null reward has blanked the text by now; the icon stays as it was.
  if (!reward) return;
  const RewardUiSettings::RewardUiInfo* info = uiSettings ? uiSettings->InfoFor(reward->RewardType()) : nullptr;
  // Missing settings and a type without an entry are reported alike, and the text set above
  // remains.
  if (!info) {
    engine::ComponentLog::Error(*this, "has no icon for rewards of type \"" + reward->RewardType() + "\"");
    return;
  }
  if (engine::Image* image = rewardImage.Get()) image->SetSprite(info->RewardSprite);
}
