/*
 * Checks how GuidMapper turns the text of StreamingAssets/guids into a lookup from identifier to
 * asset path. A temporary content root is set up before the first lookup, because the first lookup
 * or Parse call reads the file and the result is then kept until SingletonRegistry::ResetAll drops
 * it. Most inputs are written by hand, but one comes from engine::AssetIds, which holds the writer
 * and the reader to the same format.
 */
#include "utils/GuidMapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "UtilsTestContent.h"
#include "core/SingletonRegistry.h"
#include "platform/resources/AssetIds.h"
#include "platform/runtime/Log.h"

namespace {

// An identifier is 32 characters with no separator behind it, so the path starts at the 33rd
// character of a line.
const std::string kLevelId = "0123456789abcdef0123456789abcdef";
const std::string kBareId = "ffffffffffffffffffffffffffffffff";
const std::string kSettingsId = "00000000000000000000000000000001";

using GuidMapperTest = GameTestFixture;

TEST_F(GuidMapperTest, EachLineIsAnIdentifierFollowedByItsPath) {
  utils_test::TempContentRoot content;
  // The last line ends in a carriage return and a newline, and neither may end up in the expected
  // path.
  content.Write("StreamingAssets/guids", kLevelId + "Content/Game/Resources/Levels/Level_3.prefab\n" +
                                             "\n" +                   // empty lines are skipped
                                             kBareId + "\n" +         // exactly an identifier: empty path
                                             kSettingsId + "Content/Resources/Settings/Game Settings.asset\r\n");

  EXPECT_EQ(GuidMapper::GuidToAssetPath(kLevelId), "Content/Game/Resources/Levels/Level_3.prefab");
  EXPECT_EQ(GuidMapper::GuidToAssetPath(kSettingsId), "Content/Resources/Settings/Game Settings.asset");
  EXPECT_EQ(GuidMapper::GuidToAssetPath(kBareId), "");
  EXPECT_EQ(GuidMapper::GuidMap().size(), 3u);
  // An empty path is also the answer for an unknown identifier, so only the count proves that the
  // bare line was stored.
  EXPECT_EQ(GuidMapper::GuidMap().count(kBareId), 1u);
  EXPECT_EQ(GuidMapper::GuidToAssetPath("fedcba9876543210fedcba9876543210"), "");
  EXPECT_EQ(GuidMapper::GuidToAssetPath(""), "");
}

TEST_F(GuidMapperTest, ReadsTheMapTheBuildWrites) {
  utils_test::TempContentRoot content;
  const std::vector<std::string> files = {"Levels/Level_1.prefab", "Levels/Level_2.prefab", "Settings/Balance.asset"};
  std::vector<engine::AssetIds::Entry> entries;
  std::string error;
  ASSERT_TRUE(engine::AssetIds::BuildMap(files, entries, error)) << error;
  content.Write("StreamingAssets/guids", engine::AssetIds::FormatMap(entries));

  for (const std::string& file : files) {
    const std::string projectPath = engine::AssetIds::ProjectPath(file);
    // Identifiers are derived from the project path, not from the shorter name in the list, so the
    // name is converted first.
    EXPECT_EQ(GuidMapper::GuidToAssetPath(engine::AssetIds::ForPath(projectPath)), projectPath) << file;
  }
  EXPECT_EQ(GuidMapper::GuidMap().size(), files.size());
}

TEST_F(GuidMapperTest, TheFileIsReadOncePerRun) {
  utils_test::TempContentRoot content;
  content.Write("StreamingAssets/guids", kLevelId + "Content/Resources/Old.prefab\n");
  EXPECT_EQ(GuidMapper::GuidToAssetPath(kLevelId), "Content/Resources/Old.prefab");

  content.Write("StreamingAssets/guids", kLevelId + "Content/Resources/New.prefab\n");
  // The file now holds another path, yet a second Parse must keep the map it already has.
  GuidMapper::Parse();
  EXPECT_EQ(GuidMapper::GuidToAssetPath(kLevelId), "Content/Resources/Old.prefab");

  // A fresh game reads it again.
  SingletonRegistry::ResetAll();
  // This has to come before the next lookup, which would itself parse the file.
  EXPECT_FALSE(GuidMapper::IsParsed());
  EXPECT_EQ(GuidMapper::GuidToAssetPath(kLevelId), "Content/Resources/New.prefab");
}

TEST_F(GuidMapperTest, ParseCallsBackWhenTheMapIsReady) {
  utils_test::TempContentRoot content;
  content.Write("StreamingAssets/guids", kLevelId + "Content/Resources/A.prefab\n");
  int calls = 0;
  std::string seen;
  // The callback does a lookup of its own, so the map must be filled before the callback runs.
  GuidMapper::Parse([&] {
    ++calls;
    seen = GuidMapper::GuidToAssetPath(kLevelId);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, "Content/Resources/A.prefab");
  GuidMapper::Parse([&] { ++calls; });  // already parsed: still called
  EXPECT_EQ(calls, 2);
  GuidMapper::RuntimeInitialize();
  EXPECT_TRUE(GuidMapper::IsParsed());
}

TEST_F(GuidMapperTest, AMissingFileIsReportedOnceAndMapsNothing) {
  utils_test::TempContentRoot content;
  engine::LogCapture log;
  // The failed read still counts as parsed, so the second lookup does not try again and the error
  // is logged once.
  EXPECT_EQ(GuidMapper::GuidToAssetPath(kLevelId), "");
  EXPECT_EQ(GuidMapper::GuidToAssetPath(kBareId), "");
  EXPECT_TRUE(GuidMapper::IsParsed());
  EXPECT_TRUE(GuidMapper::GuidMap().empty());
  EXPECT_EQ(log.Count("GuidMapper.Error can't find file : " + GuidMapper::GuidsPath()), 1);
  EXPECT_EQ(std::filesystem::path(GuidMapper::GuidsPath()),
            engine::Resources::StreamingAssetsPath() / "guids");
}

TEST_F(GuidMapperTest, DamagedLinesAreReportedAndTheRestStillMaps) {
  utils_test::TempContentRoot content;
  // The first line is shorter than 32 characters and is dropped. For the repeated identifier the
  // first path stays, which leaves two entries.
  content.Write("StreamingAssets/guids", "tooshort\n" + kLevelId + "Content/Resources/First.prefab\n" + kLevelId +
                                             "Content/Resources/Second.prefab\n" + kBareId +
                                             "Content/Resources/Other.prefab\n");
  engine::LogCapture log;
  EXPECT_EQ(GuidMapper::GuidToAssetPath(kLevelId), "Content/Resources/First.prefab");
  EXPECT_EQ(GuidMapper::GuidToAssetPath(kBareId), "Content/Resources/Other.prefab");
  EXPECT_EQ(GuidMapper::GuidMap().size(), 2u);
  EXPECT_TRUE(log.Contains("tooshort"));
  EXPECT_TRUE(log.Contains("listed twice"));
}

}  // namespace
