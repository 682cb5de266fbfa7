// The content checker on the shipped content (clean: this is the check CI relies on) and on
// broken copies of it, each of which must be reported in the file and field that hold the
// fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppRun.h"
#include "BuildPaths.h"
#include "ContentCopy.h"

namespace content_checker_test {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::vector<std::string> Lines(const std::string& text) { return ContentCopy::Lines(text); }

// Runs the real program on the copy rather than calling the checker in-process, so the exit code
// and the printed lines are what the tests see.
AppRun Check(const ContentCopy& content) { return AppRun::Of("", "--check-content --content " + content.Root().string()); }

TEST(ContentCheckerTest, TheShippedContentIsClean) {
  const AppRun run = AppRun::Of("", std::string("--check-content --content ") + CROWDRUN_CONTENT_DIR);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Warnings may go to stderr; the last line is the summary.
  const std::vector<std::string> lines = Lines(run.output);
  // Must stop the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("content check: ", 0), 0u) << run.output;
  EXPECT_NE(lines.back().find(" levels built, 0 problems"), std::string::npos) << run.output;
  // No problems would mean little if no level had been built. The leading space matters: "40
  // levels built" contains "0 levels built" but not " 0 levels built", so round numbers still
  // pass.
  EXPECT_EQ(lines.back().find(" 0 levels built"), std::string::npos) << run.output;
}

// One way to break the content. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct BrokenCase {
  const char* name;
  // Breaks the copy; returns the line the checker must print.
  std::function<std::string(ContentCopy&)> breakIt;
  // Every problem must be in this file (empty: other files may follow from the fault).
  bool onlyThatFile;
};

// Holds no state of its own; each test makes its own copy, so one fault can't leak into the next
// case.
class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentTest, ReportsTheFileAndFieldOfTheFault) {
  ContentCopy content;
  // The fault is made before the program runs, and the expected line comes from the same call
  // because several cases learn the level or key from the copy itself.
  const std::string expected = GetParam().breakIt(content);
  // A failed ASSERT inside Replace returns only from Replace, not from here. Without this check
  // the program would run on unbroken content and fail with a misleading message.
  ASSERT_FALSE(HasFatalFailure());
  const AppRun run = Check(content);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("content check: ", 0), 0u) << run.output;
  bool found = false;
  // The last line is the summary and is left out. The expected line must match a whole line, not a
  // part of one.
  for (size_t i = 0; i + 1 < lines.size(); ++i) found = found || lines[i] == expected;
  EXPECT_TRUE(found) << "expected the line\n  " << expected << "\nin\n" << run.output;
  if (GetParam().onlyThatFile) {
    // Cuts the expected line after its first ": ", so "Localization/de.tsv: key 'x': missing"
    // gives "Localization/de.tsv: ". Keeping the colon stops a longer file name with the same
    // beginning from passing.
    const std::string file = expected.substr(0, expected.find(": ") + 2);
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(file, 0), 0u) << lines[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"MissingPrefab",
                   [](ContentCopy& c) {
                     // The path comes without "Resources/", which is added for both the edit and
                     // the expected line. Stem turns "Levels/Tutorial_1.prefab" into "Tutorial_1",
                     // the name the checker puts before "/Lost".
                     const std::string level = c.FirstLevel();
                     c.Edit("Resources/" + level, [](Json& d) {
                       d["children"].push_back({{"name", "Lost"}, {"prefab", "Levels/Parts/NoSuchPart"}});
                     });
                     return "Resources/" + level + ": " + ContentCopy::Stem(level) +
                            "/Lost: can't find template 'Levels/Parts/NoSuchPart'";
                   },
                   true},
        BrokenCase{"ReferenceOfTheWrongType",
                   [](ContentCopy& c) {
                     // The new reference has the same form but leads to another type, so the case
                     // tests the type check rather than a missing target. The quotes are part of
                     // the search, so only a whole JSON string is replaced.
                     c.Replace("Resources/Prefabs/LevelsManager.prefab", "\"@Settings/LocationsSettings\"",
                               "\"@Settings/BossBalance\"");
                     return std::string("Resources/Prefabs/LevelsManager.prefab: LevelsManager: "
                                        "LevelsManager._currentLocationsSettings: reference \"@Settings/BossBalance\" "
                                        "is not a LocationsSettings");
                   },
                   false},
        BrokenCase{"ValueOfTheWrongType",
                   [](ContentCopy& c) {
                     const std::string level = c.FirstLevel();
                     // The override goes at the end of the list, leaving the level's own overrides
                     // in place. A string stands where a number belongs, and the expected line
                     // marks the field's owner with "(override)".
                     c.Edit("Resources/" + level, [](Json& d) {
                       d["overrides"].push_back({{"type", "LevelBase"}, {"fields", {{"_maxSideOffset", "wide"}}}});
                     });
                     return "Resources/" + level + ": " + ContentCopy::Stem(level) +
                            ": LevelBase (override)._maxSideOffset: expected a number";
                   },
                   true},
        BrokenCase{"CycleOfNestedPrefabs",
                   [](ContentCopy& c) {
                     // Each prefab nests the other, and nothing else in the edit refers to them,
                     // so the checker has to come upon these files by itself. The expected line
                     // reads the chain from CycleA: it opens CycleB, whose child is CycleA again,
                     // so the fault is placed in CycleB. Reports in other files are allowed.
                     c.Write("Resources/Test/CycleA.prefab",
                             R"({ "name": "CycleA", "children": [ { "prefab": "Test/CycleB" } ] })");
                     c.Write("Resources/Test/CycleB.prefab",
                             R"({ "name": "CycleB", "children": [ { "prefab": "Test/CycleA" } ] })");
                     return std::string("Resources/Test/CycleB.prefab: CycleB/CycleA: template 'Test/CycleA' includes "
                                        "itself (Test/CycleA -> Test/CycleB -> Test/CycleA)");
                   },
                   false},
        BrokenCase{"LevelWithoutAFinishLine",
                   [](ContentCopy& c) {
                     const std::string level = c.FirstLevel();
                     // The nullptr is written as JSON null, which clears the reference through an
                     // override instead of deleting the object it pointed to.
                     c.Edit("Resources/" + level, [](Json& d) {
                       d["overrides"].push_back({{"type", "LevelBase"}, {"fields", {{"_finishTriger", nullptr}}}});
                     });
                     return "Resources/" + level + ": " + ContentCopy::Stem(level) +
                            ": LevelBase._finishTriger: the level has no finish line";
                   },
                   true},
        BrokenCase{"LevelWithoutAFinishModeForItsType",
                   [](ContentCopy& c) {
                     const std::string level = c.FirstLevel();
                     // The fault is set in _levelType but expected under _localLevelInfos, because
                     // that is the list in which no entry fits the type.
                     c.Edit("Resources/" + level, [](Json& d) {
                       d["overrides"].push_back({{"type", "LevelBase"}, {"fields", {{"_levelType", "Sideways"}}}});
                     });
                     return "Resources/" + level + ": " + ContentCopy::Stem(level) +
                            ": LevelBase._localLevelInfos: no finish mode for the level type 'Sideways'";
                   },
                   true},
        BrokenCase{"KeyMissingFromALanguageTable",
                   [](ContentCopy& c) {
                     const std::string table = ContentCopy::Read(c.Root() / "Localization/de.tsv");
                     // Takes the first row with its newline, so removing it leaves no blank line
                     // behind. The key is the part before the tab: "a/key\tText\n" gives "a/key".
                     const std::string first = table.substr(0, table.find('\n') + 1);
                     c.Replace("Localization/de.tsv", first, "");
                     return "Localization/de.tsv: key '" + first.substr(0, first.find('\t')) +
                            "': missing (Localization/en.tsv has it)";
                   },
                   true},
        BrokenCase{"TextWithAnUnknownLocalizationKey",
                   [](ContentCopy& c) {
                     c.Edit("Resources/Prefabs/LevelsManager.prefab", [](Json& d) {
                       // The extra pair of braces around the component makes a JSON array with one
                       // object in it; without it "components" would become an object.
                       d["children"].push_back(
                           {{"name", "Caption"},
                            {"components",
                             {{{"type", "LocalizedText"}, {"fields", {{"localizationKey", "no/such_text"}}}}}}});
                     });
                     return std::string("Resources/Prefabs/LevelsManager.prefab: LevelsManager/Caption: "
                                        "LocalizedText.localizationKey: no localization key 'no/such_text' in "
                                        "Localization/en.tsv");
                   },
                   true},
        BrokenCase{"UnknownSoundName",
                   [](ContentCopy& c) {
                     // The field name is part of the search text, because "Coin" alone could match
                     // elsewhere in the prefab.
                     c.Replace("Resources/Prefabs/Triggers/Coin.prefab", "\"_triggerSound\": \"Coin\"",
                               "\"_triggerSound\": \"Coins\"");
                     return std::string("Resources/Prefabs/Triggers/Coin.prefab: Coin: MainCurrencyTrigger._triggerSound: no "
                                        "sound 'Coins' in the sound database (Prefabs/SoundManager)");
                   },
                   true},
        BrokenCase{"UnknownLevelIdentifier",
                   [](ContentCopy& c) {
                     // Changes the identifier in the catalogue and leaves the map alone, so the
                     // lookup has no entry to find. The expected line spells out the same path,
                     // with its array indexes, that the edit follows.
                     c.Edit("Resources/Settings/LocationsSettings.asset", [](Json& d) {
                       d["fields"]["_locationInfos"][0]["LocationLevels"][0]["LevelTemplateAsset"]["AssetGuid"] =
                           "00000000000000000000000000000000";
                     });
                     return std::string("Resources/Settings/LocationsSettings.asset: LocationsSettings: "
                                        "LocationsSettings._locationInfos[0].LocationLevels[0].LevelTemplateAsset."
                                        "AssetGuid: unknown asset id '00000000000000000000000000000000' (not in "
                                        "StreamingAssets/guids)");
                   },
                   false}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace content_checker_test
