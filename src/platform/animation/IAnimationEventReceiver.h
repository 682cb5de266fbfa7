#pragma once
// Implemented by components that want the events of the clips their object's animator plays:
// class Footsteps : public engine::Behaviour, public engine::IAnimationEventReceiver { ... }.
#include "platform/animation/AnimationEvent.h"

namespace engine {

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
