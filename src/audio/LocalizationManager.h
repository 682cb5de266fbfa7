#pragma once
// The interface texts of the player's language. One tab-separated table per language
// ("key<TAB>text" per line) is read once, for the system language (or the one the command
// line chose); a language without a table, or a table that can't be read, falls back to
// English. A key missing from the table shows as the key itself, with one log line per key.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/CaseType.h"
#include "audio/LocalizationDataContainer.h"
#include "core/Event.h"
#include "core/SingletonComponent.h"

namespace MonetizationFramework::Localization {

class LocalizationManager : public SingletonComponent<LocalizationManager> {
  ENGINE_TYPE(LocalizationManager)

 public:
  static constexpr const char* EnglishLanguage = "en";

  void Reflect(engine::Visitor& v) override;
  void Initialize() override;

  // The running manager, created on first use.
  static LocalizationManager* I() { return Instance(); }

  std::string GetString(const std::string& localizationKey, CaseType caseType = CaseType::Original);
  bool HasKey(const std::string& localizationKey) const { return _commonLocalization.count(localizationKey) > 0; }
  // An authored English text in the player's language: the text of the key whose English text
  // it is, or the text unchanged when the English table has no such text.
  std::string TranslateEnglish(const std::string& englishText) const;
  const std::string& CurrentLanguage() const { return _currentLanguage; }
  // The language whose table is in use (English when the current one has none).
  const std::string& LoadedLanguage() const { return _loadedLanguage; }
  const LocalizationData* GetLocalizationData() const;
  // Re-reads the table for `language` and refreshes every text.
  void SetLanguage(const std::string& language);

  static std::map<std::string, std::string> GetLocalizationDictionary(const std::string& text);
  static std::map<std::string, std::string> SplitTsvToDictionary(const std::string& text) {
    return GetLocalizationDictionary(text);
  }
  static std::vector<std::string> SplitToLines(const std::string& text);
  static std::map<std::string, std::string> SplitLines(const std::vector<std::string>& lines);
  // "\n", "\t", "\\" and "\"" in a table's text become the characters they name.
  static std::string Unescape(const std::string& text);
  // Upper- or lower-case letters of Latin-1 and Cyrillic in UTF-8 text.
  static std::string ChangeCase(const std::string& text, CaseType caseType);

  Event<> LocalizationUpdated;

 private:
  void FillLocalization();

  LocalizationDataContainer dataContainer;
  std::string _currentLanguage;
  std::string _loadedLanguage;
  std::map<std::string, std::string> _commonLocalization;
  // English text (unescaped) to key, for authored English texts.
  std::map<std::string, std::string> _keysOfEnglish;
  std::set<std::string> _reportedMissing;
};

}  // namespace MonetizationFramework::Localization
