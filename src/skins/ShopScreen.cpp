/*
 * Adds a title to the shop: once the base class has recorded the selected section, its first
 * subsection's name goes into the header.
 */
#include "skins/ShopScreen.h"

#include "skins/ShopSectionBase.h"

void ShopScreen::Reflect(engine::Visitor& v) {
  ShopScreenBase::Reflect(v);
  v("_currentSectionHeader", _currentSectionHeader);
}

void ShopScreen::ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section) {
  ShopScreenBase::ShopSectionOnOnSectionSelectedEvent(section);
  if (engine::Text* header = _currentSectionHeader.Get())
    if (ShopSectionBase* current = CurrentSection()) header->SetText(current->FirstSubsectionName());
}
