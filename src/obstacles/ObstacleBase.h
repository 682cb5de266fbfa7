#pragma once
// Something along the level a floor button sets going (a door that opens ...). It activates
// once: a second press changes nothing.
#include "platform/scene/Behaviour.h"

class ObstacleBase : public engine::Behaviour {
  ENGINE_TYPE(ObstacleBase)

 public:
  void Reflect(engine::Visitor& v) override;
  // Activate() unless already active.
  void TryActivate();
  bool IsActive() const { return _isActive; }

 protected:
  virtual void Activate();

 private:
  bool _isActive = false;
};
