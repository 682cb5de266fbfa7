#pragma once
// An element shown only once the player has come far enough (so many wins, so many
// fights): every condition must hold, or any one of them with useOr.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "ui/ConditionUiTypes.h"
#include "ui/IScreenComponent.h"

class ConditionUiElement : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ConditionUiElement)

 public:
  struct ConditionInfo {
    std::string Type = ConditionUiTypes::None;
    int Count = 0;
    void Reflect(engine::Visitor& v) {
      v("Type", Type);
      v("Count", Count);
    }
  };

  void Reflect(engine::Visitor& v) override;
  void Show() override;
  bool IsConditionMet() const;

 private:
  static int CountOf(const std::string& type);

  std::vector<ConditionInfo> currentConditions;
  bool useOr = false;
};
