#include "ui/CommonLevelTutorualUiComponent.h"

#include "levels/CommonLevelsManager.h"
#include "platform/scene/GameObject.h"

void CommonLevelTutorualUiComponent::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_levelTutorialInfos", _levelTutorialInfos);
}

std::string CommonLevelTutorualUiComponent::CurrentTutorialType() const {
  // Only a running general-purpose level asks for a tutorial; the game's own levels show
  // theirs by other means.
  CommonLevel* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
  return level ? level->TutorialType() : LevelTutorialTypes::None;
}

void CommonLevelTutorualUiComponent::Show() { ShowTutorial(CurrentTutorialType()); }

void CommonLevelTutorualUiComponent::ShowTutorial(const std::string& tutorialType) {
  for (const LevelTutorialInfo& info : _levelTutorialInfos)
    if (engine::GameObject* tutorial = info.Tutorial.Get()) tutorial->SetActive(info.Type == tutorialType);
}
