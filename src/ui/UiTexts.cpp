/*
 * Supplies label texts in the player's language, with the authored text as the fallback when there
 * is no localization manager. Get refills one shared settings object on each call, so a change of
 * language or settings shows at the next call.
 */
#include "ui/UiTexts.h"

#include <utility>

#include "audio/LocalizationManager.h"
#include "core/GameContainer.h"

using MonetizationFramework::Localization::LocalizationManager;

std::string UiTexts::Localized(const std::string& key, const std::string& fallback) {
  LocalizationManager* manager = LocalizationManager::I();
  return manager && manager->HasKey(key) ? manager->GetString(key) : fallback;
}

std::string UiTexts::Translate(const std::string& englishText) {
  LocalizationManager* manager = LocalizationManager::I();
  return manager ? manager->TranslateEnglish(englishText) : englishText;
}

const TextsSettings& UiTexts::Get() {
  static const TextsSettings defaults;
  // Callers get a reference to this object, and the next Get rewrites its strings; copy a text
  // that must outlast that.
  static TextsSettings localized;
  GameContainer* container = GameContainer::Instance();
  const TextsSettings* texts = container ? container->TextsSettings() : nullptr;
  const TextsSettings& source = texts ? *texts : defaults;
  // Pointers to members let one loop translate the texts. A text missing from this list would keep
  // its built-in default, whatever the container holds.
  static std::string TextsSettings::* const fields[] = {
      &TextsSettings::LevelFormat,  &TextsSettings::BonusLevel,         &TextsSettings::BonusLevelFormat,
      &TextsSettings::DayFormat,    &TextsSettings::CurrencyReward,     &TextsSettings::CurrencyAdditionalReward,
      &TextsSettings::UnlockRandomFormat, &TextsSettings::GetMoneyForAd, &TextsSettings::ChestRoomInfo,
      &TextsSettings::Unlocked,     &TextsSettings::Use,                &TextsSettings::Used,
      &TextsSettings::Play,
  };
  // The player's name is saved progress, so its default stays as authored.
  localized.PlayerDefaultName = source.PlayerDefaultName;
  for (std::string TextsSettings::* field : fields) localized.*field = Translate(source.*field);
  return localized;
}
