#pragma once
// Turns its object every frame so that its forward axis points at the target (labels and
// markers that face the camera). Without an authored target it takes, on its first frame,
// the game container's main camera.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

class LookAtCameraObject : public engine::Behaviour {
  ENGINE_TYPE(LookAtCameraObject)

 public:
  void Reflect(engine::Visitor& v) override;

  engine::Transform* LookTarget() const { return lookTarget.Get(); }
  void SetLookTarget(engine::Transform* target) { lookTarget = target; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> lookTarget;
};
