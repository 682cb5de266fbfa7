/*
 * Switches each created icon by its index against the count and can bounce the key currency from
 * the last one lit.
 */
#include "ui/KeysRow.h"

#include "resources/RewardTypes.h"
#include "ui/ScreensManager.h"
#include "ui/UniversalScreen.h"

void KeysRow::SetKeysCount(int count, bool isAnimate) {
  _litCount = 0;
  const auto& elements = CreatedElements();
  for (size_t i = 0; i < elements.size(); ++i) {
    SwitchableUiElementBase* element = elements[i].Get();
    if (!element) continue;
    const bool lit = static_cast<int>(i) < count;
    element->SwitchActivity(lit);
    _litCount += lit;
    // For a count of 3 this is index 2; a count of 0 or one beyond the row bounces nothing.
    if (isAnimate && static_cast<int>(i) + 1 == count)
      if (UniversalScreen* universal = ScreensManager::Instance()->GetUniversalScreen<UniversalScreen>())
        universal->BounceCurrency(Ardmoss::ResourcesFramework::RewardTypes::Key, element->transform());
  }
}
