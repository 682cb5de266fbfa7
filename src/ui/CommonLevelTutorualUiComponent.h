#pragma once
// Shows the tutorial object of the current level's tutorial type and hides the others.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "ui/IScreenComponent.h"
#include "ui/LevelTutorialTypes.h"

class CommonLevelTutorualUiComponent : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(CommonLevelTutorualUiComponent)

 public:
  struct LevelTutorialInfo {
    std::string Type = LevelTutorialTypes::None;
    engine::Ref<engine::GameObject> Tutorial;
    void Reflect(engine::Visitor& v) {
      v("Type", Type);
      v("Tutorial", Tutorial);
    }
  };

  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void ShowTutorial(const std::string& tutorialType);
  // The tutorial type of the level being played.
  virtual std::string CurrentTutorialType() const;

 private:
  std::vector<LevelTutorialInfo> _levelTutorialInfos;
};
