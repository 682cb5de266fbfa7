#pragma once
// Hands every animation key to a list of handlers, in list order.
#include <string>
#include <vector>

#include "effects/AnimationEventHandler.h"

class CombineAnimationEventHandler : public AnimationEventHandler {
  ENGINE_TYPE(CombineAnimationEventHandler)

 public:
  void Reflect(engine::Visitor& v) override;
  void OnEvent(const std::string& eventKey) override;

 private:
  std::vector<engine::Ref<AnimationEventHandler>> _eventHandlers;
};
