#pragma once
// The target of authored animation events. A clip event named "OnEvent" hands its string to
// OnEvent as the key; any other event is handed on under its own name ("Step", "Hit"), so
// handlers can also react to the markers the shipped clips send. Derived handlers map keys
// to effects, sounds or bus messages; the base does nothing.
#include <string>
#include <vector>

#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/scene/Behaviour.h"

class AnimationEventHandler : public engine::Behaviour, public engine::IAnimationEventReceiver {
  ENGINE_TYPE(AnimationEventHandler)

 public:
  static constexpr const char* EventFunctionName = "OnEvent";

  // The key an animation event stands for.
  static std::string EventKeyOf(const engine::AnimationEvent& event);

  void OnAnimationEvent(const engine::AnimationEvent& event) override;
  virtual void OnEvent(const std::string& eventKey) {}

 protected:
  // The first entry whose Key is the key; null when none is.
  template <class Info>
  static const Info* FirstInfo(const std::vector<Info>& infos, const std::string& eventKey) {
    for (const Info& info : infos)
      if (info.Key == eventKey) return &info;
    return nullptr;
  }
  // Hands the key to each handler in order, skipping missing ones and this one.
  void ForwardTo(std::vector<engine::Ref<AnimationEventHandler>> handlers, const std::string& eventKey);
};
