/*
 * Reflects the switcher that the activation methods pass their state to.
 */
#include "obstacles/SwitchableObctacle.h"

void SwitchableObctacle::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_activeSwitcher", _activeSwitcher);
}
