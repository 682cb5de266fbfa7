/*
 * Tests the parsing of translation tables, the casing of letters, the choice of language and the
 * labels that follow it. The table tests call static functions on text alone. Start() sets the
 * system language first and then asks for the manager, which picks its table from it, so the
 * singletons must be reset before another language can be tried this way. Two tests look past the
 * shipped manager: one also reads the table files directly, and another builds a manager over a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../GameTestFixture.h"
#include "audio/LocalizationManager.h"
#include "audio/LocalizedText.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SystemLanguage.h"
#include "platform/ui/Text.h"

using namespace MonetizationFramework::Localization;

namespace {

class LocalizationManagerTest : public GameTestFixture {
 protected:
  void TearDown() override {
    // The override is global state and would otherwise carry over into the next test.
    engine::SystemLanguage::SetOverride("");
    GameTestFixture::TearDown();
  }
  // The shipped manager (its template lists the game's tables) for a language.
  LocalizationManager* Start(const std::string& language) {
    // Set before Instance(), because the manager may be created there and the language has to be
    // in place by then.
    engine::SystemLanguage::SetOverride(language);
    return LocalizationManager::Instance();
  }
};

}  // namespace

TEST(LocalizationTableTest, ParsesOneKeyAndOneTextPerLine) {
  // The lines end in \r\n, \n and a lone \r, and all three must split. A line with two tabs, with
  // none or with nothing at all is dropped, which leaves title, multi and quote.
  const std::string table =
      "\xEF\xBB\xBFtitle\tShop\r\n"
      "two\ttabs\tignored\n"
      "no tab here\n"
      "\n"
      "multi\tfirst\\nsecond\r"
      "title\tShop again\n"
      "quote\tsay \\\"hi\\\" \\\\ done\n";
  const std::map<std::string, std::string> parsed = LocalizationManager::GetLocalizationDictionary(table);
  EXPECT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed.at("title"), "Shop again");  // a later line wins; the byte-order mark is no part of the key
  EXPECT_EQ(parsed.count("two"), 0u);
  // Unescape() works on the parsed text as a step of its own: backslash-n becomes a line break,
  // and a doubled backslash becomes one.
  EXPECT_EQ(LocalizationManager::Unescape(parsed.at("multi")), "first\nsecond");
  EXPECT_EQ(LocalizationManager::Unescape(parsed.at("quote")), "say \"hi\" \\ done");
}

TEST(LocalizationTableTest, CasesLatinAndCyrillicLetters) {
  struct Case {
    std::string text;
    CaseType caseType;
    std::string expected;
  };
  // Letters outside ASCII change case too, but ß stays as it is in upper case.
  const Case cases[] = {
      {"Shop", CaseType::Upper, "SHOP"},
      {"Shop", CaseType::Lower, "shop"},
      {"Shop", CaseType::Original, "Shop"},
      {"Größe ñ", CaseType::Upper, "GRÖßE Ñ"},
      {"Магазин ёж", CaseType::Upper, "МАГАЗИН ЁЖ"},
      {"МАГАЗИН ЁЖ", CaseType::Lower, "магазин ёж"},
      {"x\xFFy", CaseType::Upper, "X\xEF\xBF\xBDY"},  // a broken byte becomes a replacement character
  };
  for (const Case& c : cases) EXPECT_EQ(LocalizationManager::ChangeCase(c.text, c.caseType), c.expected) << c.text;
}

TEST_F(LocalizationManagerTest, ShowsTheChosenLanguageAndFallsBackToEnglish) {
  struct Case {
    const char* language;
    const char* loaded;
    const char* levelComplete;
    const char* levelFormat;
  };
  const Case cases[] = {
      {"de", "de", "LEVEL GESCHAFFT!", "Level {0}"},
      {"ru", "ru", "УРОВЕНЬ ПРОЙДЕН!", "Уровень {0}"},
      {"es", "es", "¡NIVEL COMPLETADO!", "Nivel {0}"},
      {"en", "en", "LEVEL COMPLETE!", "Level {0}"},
      {"xx", "en", "LEVEL COMPLETE!", "Level {0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Drops the manager of the previous case so that Start() builds one that reads the new
    // override.
    SingletonRegistry::ResetAll();
    LocalizationManager* manager = Start(c.language);
    ASSERT_NE(manager, nullptr);
    // For "xx" this and the next check differ: the language asked for stays the current one, while
    // the English table is what got loaded.
    EXPECT_EQ(manager->CurrentLanguage(), c.language);
    EXPECT_EQ(manager->LoadedLanguage(), c.loaded);
    EXPECT_EQ(manager->GetString("result/level_complete"), c.levelComplete);
    // Authored English texts follow the tables too; one no table has stays as written.
    EXPECT_EQ(manager->TranslateEnglish("Level {0}"), c.levelFormat);
    // The English text leads to its key, so the result must equal a lookup by that key.
    EXPECT_EQ(manager->TranslateEnglish("Get money\n{0}"), manager->GetString("texts/GetMoneyForAd"));
    EXPECT_EQ(manager->TranslateEnglish("not in any table"), "not in any table");
  }
}

TEST_F(LocalizationManagerTest, AMissingKeyShowsTheKeyAndLogsOnce) {
  LocalizationManager* manager = Start("de");
  engine::LogCapture log;
  EXPECT_EQ(manager->GetString("no/such_key"), "no/such_key");
  // The case type applies to the key shown in place of a text as well.
  EXPECT_EQ(manager->GetString("no/such_key", CaseType::Upper), "NO/SUCH_KEY");
  // Two lookups give one log line; asking for another case type doesn't report the key again.
  EXPECT_EQ(log.Count("no/such_key"), 1);
}

TEST_F(LocalizationManagerTest, EveryShippedTableHasEveryEnglishKey) {
  std::set<std::string> english;
  std::map<std::string, std::map<std::string, std::string>> tables;
  for (const char* language : {"en", "de", "es", "ru"}) {
    SingletonRegistry::ResetAll();
    engine::LogCapture log;
    LocalizationManager* manager = Start(language);
    ASSERT_EQ(manager->LoadedLanguage(), language);
    EXPECT_FALSE(log.Contains("table")) << log.Text();  // no ignored lines, no broken UTF-8
  }
  const std::filesystem::path folder = engine::Resources::ContentRoot() / "Localization";
  // Reads the file directly, without a manager, so that no fallback can hide a key a table lacks.
  auto read = [&](const std::string& language) {
    std::ifstream in(folder / (language + ".tsv"));
    std::stringstream text;
    text << in.rdbuf();
    return LocalizationManager::GetLocalizationDictionary(text.str());
  };
  const auto en = read("en");
  // A failed read would give an empty table, and the checks below could then pass without
  // comparing a single key.
  ASSERT_GT(en.size(), 20u);
  for (const char* language : {"de", "es", "ru"}) {
    const auto table = read(language);
    for (const auto& [key, text] : en) EXPECT_TRUE(table.count(key)) << language << " lacks " << key;
    // With each English key found, equal sizes also rule out keys that English lacks.
    EXPECT_EQ(table.size(), en.size()) << language;
  }
}

TEST_F(LocalizationManagerTest, ABrokenOrMissingTableFallsBackToEnglishWithALogLine) {
  TempFolder content("crowdrun-localization");
  std::filesystem::create_directories(content.Path() / "Localization");
  {
    std::ofstream(content.Path() / "Localization" / "en.tsv") << "title\tShop\n";
    // German with a line without its text column and a broken UTF-8 byte.
    std::ofstream(content.Path() / "Localization" / "de.tsv") << "title\tLa\xC3" "den\nbroken line\n";
  }
  // The content root has to point at the temporary folder before the manager loads its tables,
  // whose paths are relative.
  engine::Resources::SetContentRoot(content.Path());
  LocalizationManager* manager = CreateWith<LocalizationManager>("LocalizationManager");
  ApplyFields(manager, engine::Json::parse(R"({ "dataContainer": { "localizations": [
      { "language": "en", "commonAsset": "Localization/en.tsv" },
      { "language": "de", "commonAsset": "Localization/de.tsv" },
      { "language": "ru", "commonAsset": "Localization/ru.tsv" } ] } })"));
  engine::LogCapture log;
  manager->SetLanguage("de");
  // 0xC3 opens a two-byte character, but 'd' can't continue it, so that byte alone becomes U+FFFD
  // and the text goes on. The literal is split because d and e would otherwise be read as hex
  // digits of the escape.
  EXPECT_EQ(manager->GetString("title"), "La\xEF\xBF\xBD" "den");
  EXPECT_TRUE(log.Contains("1 lines that are not one key")) << log.Text();
  EXPECT_TRUE(log.Contains("broken UTF-8")) << log.Text();
  log.Clear();
  manager->SetLanguage("ru");  // listed, but its file is missing
  // German was loaded just before, so this also shows that a missing file puts English in its
  // place rather than leaving the old table.
  EXPECT_EQ(manager->LoadedLanguage(), "en");
  EXPECT_EQ(manager->GetString("title"), "Shop");
  EXPECT_TRUE(log.Contains("Localization/ru.tsv' is missing")) << log.Text();
}

TEST_F(LocalizationManagerTest, LocalizedTextFillsItsTextWithValuesAndFollowsReloads) {
  LocalizationManager* manager = Start("en");
  engine::GameObject* go = engine::GameObject::Create("Caption");
  engine::Text* text = go->AddComponent<engine::Text>();
  text->SetText("authored");
  auto* localized = go->AddComponent<LocalizedText>();
  localized->SetKey("texts/LevelFormat");
  EXPECT_EQ(text->GetText(), "Level {0}");
  // The value takes the place of {0} and is kept: after each change of language below, the new
  // text is filled with 5 again.
  localized->AddValues({"5"});
  EXPECT_EQ(text->GetText(), "Level 5");
  manager->SetLanguage("ru");
  EXPECT_EQ(text->GetText(), "Уровень 5");
  // A disabled text no longer follows; it catches up when enabled again.
  localized->SetEnabled(false);
  manager->SetLanguage("de");
  EXPECT_EQ(text->GetText(), "Уровень 5");
  localized->SetEnabled(true);
  // The German format is also "Level {0}", so this is the German text with the kept value, not a
  // return to English.
  EXPECT_EQ(text->GetText(), "Level 5");
}
