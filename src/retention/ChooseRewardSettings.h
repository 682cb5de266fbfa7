#pragma once
// The reward choice popup's settings asset. The choice authors nothing of its own yet: its
// texts, rewards and delays live on the panel and its claim buttons.
#include "platform/scene/ScriptableObject.h"

class ChooseRewardSettings : public engine::ScriptableObject {
  ENGINE_TYPE(ChooseRewardSettings)

 public:
  void Reflect(engine::Visitor& v) override {}
};
