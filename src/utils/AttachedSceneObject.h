#pragma once
// Keeps its object on another one (an effect on a runner) without being its child: after
// all frame updates it copies the target's world position and rotation.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

class AttachedSceneObject : public engine::Behaviour {
  ENGINE_TYPE(AttachedSceneObject)

 public:
  void Reflect(engine::Visitor& v) override;

  engine::Transform* Target() const { return _target.Get(); }
  // Following starts or stops at once, also after the first frame.
  void SetTarget(engine::Transform* target) {
    _target = target;
    _hasTarget = target != nullptr;
  }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> _target;
  bool _hasTarget = false;
};
