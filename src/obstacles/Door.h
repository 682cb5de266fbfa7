#pragma once
// A door across the track that a floor button opens: its animators play "Open".
#include <vector>

#include "obstacles/ObstacleBase.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Ref.h"

class Door : public ObstacleBase {
  ENGINE_TYPE(Door)

 public:
  // The animators' trigger parameter of opening.
  static constexpr const char* Open = "Open";

  void Reflect(engine::Visitor& v) override;

 protected:
  void Activate() override;

 private:
  std::vector<engine::Ref<engine::Animator>> _animators;
};
