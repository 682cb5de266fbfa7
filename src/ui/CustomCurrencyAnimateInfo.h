#pragma once
// One currency shown on the universal screen: its key ("Main", "Key" ...), how its flights
// look, the controller that flies icons into its counter (whose object is the currency's
// panel) and the counter label.
#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "ui/CurrencyAnimationController.h"
#include "ui/CurrencyAnimationSettings.h"

struct CustomCurrencyAnimateInfo {
  std::string Type;
  engine::Ref<CurrencyAnimationSettings> AnimationInfo;
  engine::Ref<::CurrencyAnimationController> CurrencyAnimationController;
  engine::Ref<engine::Text> CurrencyText;

  void Reflect(engine::Visitor& v) {
    v("Type", Type);
    v("AnimationInfo", AnimationInfo);
    v("CurrencyAnimationController", CurrencyAnimationController);
    v("CurrencyText", CurrencyText);
  }
};
