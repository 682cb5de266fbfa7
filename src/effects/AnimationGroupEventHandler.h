#pragma once
// Hands every animation key to a fixed set of handlers, in order (the model's animator sits
// on one object, the handlers on others).
#include <string>
#include <vector>

#include "effects/AnimationEventHandler.h"

class AnimationGroupEventHandler : public AnimationEventHandler {
  ENGINE_TYPE(AnimationGroupEventHandler)

 public:
  void Reflect(engine::Visitor& v) override;
  void OnEvent(const std::string& eventKey) override;

 private:
  std::vector<engine::Ref<AnimationEventHandler>> _handlers;
};
