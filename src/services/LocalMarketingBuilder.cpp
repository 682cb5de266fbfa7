/*
 * Fills the marketing menu with this game's entries in two steps. Build adds the switches and the
 * money field; BuildLater adds the level list, which needs the current locations catalogue. The
 * callbacks look up their managers when a value is applied instead of keeping pointers from build
 * time.
 */
#include "services/LocalMarketingBuilder.h"

#include "levels/LevelBase.h"
#include "levels/LevelInfo.h"
#include "levels/LevelsManager.h"
#include "levels/LocationInfo.h"
#include "levels/LocationsSettings.h"
#include "resources/MainMoneyHandler.h"
#include "services/AdvertisementManager.h"
#include "services/EnumElement.h"
#include "services/IntFieldElement.h"
#include "services/MarketingManager.h"
#include "services/ToggleElement.h"
#include "ui/ScreensManager.h"

using namespace Marketing;

void LocalMarketingBuilder::Build() {
  MarketingManager* manager = MarketingManager::Instance();
  if (!manager) return;
  manager->AddElement(std::make_unique<ToggleElement>(
      "Menu button visibility",
      [](bool visible) {
        if (MarketingMenuElement* menu = MarketingManager::Instance()->GetMarketingMenuElement())
          menu->SwitchVisibility(visible);
      },
      true));
  manager->AddElement(std::make_unique<ToggleElement>(
      "Ui visibility",
      [](bool visible) {
        if (ScreensManager* screens = ScreensManager::Instance()) screens->SetIsUiActive(visible);
      },
      true));
  manager->AddElement(std::make_unique<IntFieldElement>("Add money", [](int coins) {
    // Text that doesn't convert arrives as 0 and is ignored here, as are negative amounts, so the
    // entry can't take money away.
    if (coins > 0) Ardmoss::ResourcesFramework::Demo::MainMoneyHandler::Instance()->AddResource(coins);
  }));
  // The switch starts from the current state, or from false when there is no advertisement manager
  // yet.
  AdvertisementManager* ads = AdvertisementManager::Instance();
  manager->AddElement(std::make_unique<ToggleElement>(
      "Ads disabling (FALSE = ENABLED)",
      [](bool disabled) {
        if (AdvertisementManager* a = AdvertisementManager::Instance()) a->SetIsAdsDisabled(disabled);
      },
      ads && ads->IsAdsDisabled()));
}

void LocalMarketingBuilder::BuildLater() {
  MarketingManager* manager = MarketingManager::Instance();
  LevelsManager* levels = LevelsManager::Instance();
  LocationsSettings* catalogue = levels ? levels->CurrentLocationsSettings() : nullptr;
  if (!manager || !catalogue) return;
  // Names follow location order, then level order, and levels without a template are left out. Two
  // levels of the same name give two equal options, and both lead to the first of them.
  std::vector<std::string> names;
  for (LocationInfo& location : catalogue->LocationInfos())
    for (LevelInfo& level : location.LocationLevels)
      if (const LevelBase* tpl = level.LevelTemplate()) names.push_back(tpl->gameObject()->Name());
  manager->AddElement(std::make_unique<EnumElement>(
      "Choose level",
      [](const std::string& name) {
        // The catalogue is fetched again because the current locations may differ from those
        // listed; a name that is no longer found does nothing.
        LevelsManager* levels = LevelsManager::Instance();
        LocationsSettings* catalogue = levels ? levels->CurrentLocationsSettings() : nullptr;
        if (!catalogue) return;
        // The first level of that name, in location order.
        for (LocationInfo& location : catalogue->LocationInfos())
          for (LevelInfo& level : location.LocationLevels)
            if (const LevelBase* tpl = level.LevelTemplate(); tpl && tpl->gameObject()->Name() == name) {
              levels->CreateLevel(&level, &location);
              // Without this return, every further level of the same name would be created too.
              return;
            }
      },
      names));
}
