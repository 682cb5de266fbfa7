#pragma once
// How a timing gauge grades where it was stopped: the first action whose MaxRatio reaches
// the ratio.
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/ScriptableObject.h"

enum class SuccessfulActionType { None = 0, Perfect = 1, Medium = 2, Bad = 3 };

ENGINE_ENUM_NAMES(SuccessfulActionType, {"None", SuccessfulActionType::None}, {"Perfect", SuccessfulActionType::Perfect},
                  {"Medium", SuccessfulActionType::Medium}, {"Bad", SuccessfulActionType::Bad})

struct SuccessfulActionInfo {
  SuccessfulActionType ActionType = SuccessfulActionType::None;
  float MaxRatio = 1.f;
  float ResultValue = 0.f;
  void Reflect(engine::Visitor& v) {
    v("ActionType", ActionType);
    v("MaxRatio", MaxRatio);
    v("ResultValue", ResultValue);
  }
};

class SuccessfulActionSettings : public engine::ScriptableObject {
  ENGINE_TYPE(SuccessfulActionSettings)

 public:
  void Reflect(engine::Visitor& v) override;
  // Null when the ratio is above every action's maximum.
  const SuccessfulActionInfo* TypeForRatio(float ratio) const;

  std::vector<SuccessfulActionInfo> actions;
};
