/*
 * Tracks the registered toggles by raw pointer and switches the others off when one comes on;
 * toggles must unregister before they die.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace engine {

// Clears the back pointers so no toggle later unregisters from a destroyed group.
ToggleGroup::~ToggleGroup() {
  for (Toggle* t : _toggles)
    if (t->_registeredGroup == this) t->_registeredGroup = nullptr;
}

void ToggleGroup::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("allowSwitchOff", _allowSwitchOff);
}

void ToggleGroup::Register(Toggle* toggle) {
  if (toggle && std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(_toggles, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Iterates a copy, since value listeners may register or unregister toggles. Turning off does
  // not notify the group, so this cannot recurse.
  std::vector<Toggle*> others = _toggles;
  for (Toggle* t : others)
    if (t != toggle && t->IsOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* t : _toggles)
    if (t->IsOn()) on.push_back(t);
  return on;
}

}  // namespace engine
