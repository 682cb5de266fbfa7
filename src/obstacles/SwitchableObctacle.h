#pragma once
// An obstacle shown in one of two looks (raised or lowered spikes, a closed or open gate),
// switched by authored events such as animation events or buttons.
#include "platform/scene/Behaviour.h"
#include "utils/SceneObjectsSwitcher.h"

class SwitchableObctacle : public engine::Behaviour {
  ENGINE_TYPE(SwitchableObctacle)

 public:
  void Reflect(engine::Visitor& v) override;
  void Activate() { SwitchActivity(true); }
  void Deactivate() { SwitchActivity(false); }
  void SwitchActivity(bool isActive) { _activeSwitcher.SwitchActivity(isActive); }
  const SceneObjectsSwitcher& ActiveSwitcher() const { return _activeSwitcher; }

 private:
  SceneObjectsSwitcher _activeSwitcher;
};
