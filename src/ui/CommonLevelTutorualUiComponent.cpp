#include "ui/CommonLevelTutorualUiComponent.h"

#include "platform/scene/GameObject.h"

void CommonLevelTutorualUiComponent::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_levelTutorialInfos", _levelTutorialInfos);
}

std::string CommonLevelTutorualUiComponent::CurrentTutorialType() const {
  // SEAM(common-levels): return CommonLevelsManager::Instance()->CurrentLevel()->TutorialType().
  // Until the generic levels exist no level asks for a tutorial.
  return LevelTutorialTypes::None;
}

void CommonLevelTutorualUiComponent::Show() { ShowTutorial(CurrentTutorialType()); }

void CommonLevelTutorualUiComponent::ShowTutorial(const std::string& tutorialType) {
  for (const LevelTutorialInfo& info : _levelTutorialInfos)
    if (engine::GameObject* tutorial = info.Tutorial.Get()) tutorial->SetActive(info.Type == tutorialType);
}
