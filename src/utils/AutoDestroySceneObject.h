#pragma once
// Destroys its object a while after its first frame (one-shot effects, flying debris).
#include "platform/scene/Behaviour.h"

class AutoDestroySceneObject : public engine::Behaviour {
  ENGINE_TYPE(AutoDestroySceneObject)

 public:
  void Reflect(engine::Visitor& v) override;

  float DestroyTime() const { return _destroyTime; }
  void SetDestroyTime(float seconds) { _destroyTime = seconds; }

 protected:
  void Start() override;

 private:
  float _destroyTime = 0.f;  // seconds of scaled time
};
