#pragma once
// One slice of the menu's prize wheel: its prize and its colour.
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "resources/RewardSO.h"
#include "retention/BaseWheelSliceConfiguration.h"

struct FortuneWheelSliceConfiguration : MonetizationFramework::WheelOfFortune::BaseWheelSliceConfiguration {
  engine::Ref<Ardmoss::ResourcesFramework::RewardSO> reward;
  engine::Color color{1.f, 1.f, 1.f, 1.f};

  void Reflect(engine::Visitor& v) {
    BaseWheelSliceConfiguration::Reflect(v);
    v("reward", reward);
    v("color", color);
  }
};
