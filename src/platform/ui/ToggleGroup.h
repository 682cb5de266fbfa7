#pragma once
// Makes the toggles that name it act like radio buttons: turning one on turns the others
// off. Unless switching off is allowed, the one that is on cannot be turned off by a tap.
#include <vector>

#include "platform/scene/Behaviour.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Behaviour {
  ENGINE_TYPE(ToggleGroup)

 public:
  ~ToggleGroup() override;
  void Reflect(Visitor& v) override;

  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }

  // Toggles call these as they join and leave.
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  // Turns the others off because this one came on.
  void NotifyToggleOn(Toggle* toggle);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;

 private:
  std::vector<Toggle*> _toggles;
  bool _allowSwitchOff = false;
};

}  // namespace engine
