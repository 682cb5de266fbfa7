/*
 * Tells listeners a section was selected before switching that section on.
 */
#include "skins/ShopSectionBase.h"

void ShopSectionBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_sectionKey", _sectionKey);
}

void ShopSectionBase::SelectSection() {
  OnSectionSelectedEvent.Invoke(this);
  SwitchSectionActivity(true);
}
