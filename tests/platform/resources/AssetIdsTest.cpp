// Asset identifiers and the identifier map the build writes.
#include "platform/resources/AssetIds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "TestContent.h"
#include "platform/resources/Resources.h"

namespace {

using engine::AssetIds;
using engine::Resources;
using resources_test::TestContent;
namespace fs = std::filesystem;

TEST(AssetIdsTest, IdentifierIsThe128BitFnv1aOfThePath) {
  // Published FNV-1a 128 values, and one project path worked out by hand with the same
  // parameters.
  EXPECT_EQ(AssetIds::ForPath(""), "6c62272e07bb014262b821756295c58d");
  // These values pin the result exactly. Any change to the hash or its digits would give existing
  // paths new identifiers.
  EXPECT_EQ(AssetIds::ForPath("a"), "d228cb696f1a8caf78912b704e4a8964");
  EXPECT_EQ(AssetIds::ForPath("foobar"), "343e1662793c64bf6f0d3597ba446f18");
  EXPECT_EQ(AssetIds::ForPath("Content/Resources/Levels/Level_3.prefab"), "6e8bca2f6dfcea6bcbe0ada5aff2a37b");
}

// The paths differ from the first by extension, letter case, an added digit or a changed digit.
// Letter case therefore matters: `levels` and `Levels` are different assets.
TEST(AssetIdsTest, NearbyPathsGetDifferentIdentifiers) {
  std::vector<std::string> paths{"Content/Resources/Levels/Level_3.prefab", "Content/Resources/Levels/Level_3.asset",
                                 "Content/Resources/levels/Level_3.prefab", "Content/Resources/Levels/Level_30.prefab",
                                 "Content/Resources/Levels/Level_4.prefab"};
  std::vector<std::string> ids;
  for (const auto& p : paths) {
    std::string id = AssetIds::ForPath(p);
    ASSERT_EQ(id.size(), AssetIds::IdLength);
    for (char c : id) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
    // Compares with the identifiers collected so far, which covers all ten pairs of the five
    // paths.
    for (const auto& other : ids) EXPECT_NE(id, other) << p;
    ids.push_back(id);
  }
}

TEST(AssetIdsTest, ProjectPathPutsTheContentPrefixInFront) {
  EXPECT_EQ(AssetIds::ProjectPath("Levels/Level_3.prefab"), "Content/Resources/Levels/Level_3.prefab");
  // A leading slash is dropped and backslashes become forward slashes, so both spellings of a path
  // lead to the same identifier.
  EXPECT_EQ(AssetIds::ProjectPath("/Levels\\Level_3.prefab"), "Content/Resources/Levels/Level_3.prefab");
}

TEST(AssetIdsTest, MapIsSortedByPathOneLineEach) {
  std::vector<AssetIds::Entry> entries;
  std::string error;
  // The input is deliberately unsorted. Level_10 comes before Level_3 because paths compare
  // character by character, and '1' is less than '3'.
  ASSERT_TRUE(AssetIds::BuildMap({"Settings/Game.asset", "Levels/Level_3.prefab", "Levels/Level_10.prefab"}, entries, error))
      << error;
  std::string expected = AssetIds::ForPath("Content/Resources/Levels/Level_10.prefab") +
                         "Content/Resources/Levels/Level_10.prefab\n" +
                         AssetIds::ForPath("Content/Resources/Levels/Level_3.prefab") +
                         "Content/Resources/Levels/Level_3.prefab\n" +
                         AssetIds::ForPath("Content/Resources/Settings/Game.asset") + "Content/Resources/Settings/Game.asset";
  // The identifier and path have no separator between them, so a reader relies on the fixed
  // identifier length. The text ends without a line break, but parsing accepts one without
  // producing an extra entry.
  EXPECT_EQ(AssetIds::FormatMap(entries), expected);
  EXPECT_EQ(AssetIds::ParseMap(expected), entries);
  EXPECT_EQ(AssetIds::ParseMap(expected + "\n"), entries);
}

TEST(AssetIdsTest, ParseSkipsAndReportsLinesThatAreNotEntries) {
  std::string good = AssetIds::ForPath("Content/Resources/A.prefab") + "Content/Resources/A.prefab";
  std::vector<std::string> problems;
  auto entries = AssetIds::ParseMap(good + "\r\nshort\n\n" + std::string(32, 'X') + "Content/Resources/B.prefab\n", &problems);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].projectPath, "Content/Resources/A.prefab");
  ASSERT_EQ(problems.size(), 2u);
  // Finding the text at position 0 means that the message starts with it.
  EXPECT_EQ(problems[0].rfind("line 2:", 0), 0u);
  EXPECT_EQ(problems[1].rfind("line 4:", 0), 0u);
}

// Replaces the real hash through BuildMap's last parameter, giving every path one identifier,
// because two real paths that clash are not practical to find.
std::string SameForAll(std::string_view) { return std::string(32, '0'); }

TEST(AssetIdsTest, SharedIdentifierFailsNamingBothFiles) {
  std::vector<AssetIds::Entry> entries;
  std::string error;
  EXPECT_FALSE(AssetIds::BuildMap({"B.prefab", "A.asset"}, entries, error, &SameForAll));
  EXPECT_NE(error.find("Content/Resources/A.asset"), std::string::npos) << error;
  EXPECT_NE(error.find("Content/Resources/B.prefab"), std::string::npos) << error;
  // The same file listed twice is one entry, not a clash.
  EXPECT_TRUE(AssetIds::BuildMap({"A.asset", "A.asset"}, entries, error, &SameForAll)) << error;
  // The same vector was used for the failed call above, so a size of one also shows that nothing
  // from that call is left in it.
  EXPECT_EQ(entries.size(), 1u);
}

TEST(AssetIdsTest, MapOfAContentFolderListsItsTemplatesAndAssets) {
  TestContent content;
  content.Resource("Levels/Level_3.prefab", "{}");
  content.Resource("Settings/Game.asset", "{}");
  // Neither a template nor an asset, so it must be missing from the map below.
  content.Resource("Settings/readme.md", "no");
  std::vector<AssetIds::Entry> entries;
  std::string error;
  // The listed files are relative to the resources folder; BuildMap puts the project prefix in
  // front of them.
  ASSERT_TRUE(AssetIds::BuildMap(Resources::ResourceFiles(content.Root()), entries, error));
  EXPECT_EQ(entries, (std::vector<AssetIds::Entry>{
                         {AssetIds::ForPath("Content/Resources/Levels/Level_3.prefab"), "Content/Resources/Levels/Level_3.prefab"},
                         {AssetIds::ForPath("Content/Resources/Settings/Game.asset"), "Content/Resources/Settings/Game.asset"}}));
}

TEST(AssetIdsTest, FileIsWrittenOnlyWhenItsTextChanges) {
  TestContent content;
  fs::path file = content.Root() / "StreamingAssets" / "guids";
  bool changed = false;
  std::string error;
  ASSERT_TRUE(AssetIds::WriteFileIfChanged(file, "one", changed, error)) << error;
  EXPECT_TRUE(changed);
  ASSERT_TRUE(fs::exists(file));

  // Dating the file a day back makes a rewrite visible even where file times are coarse; two
  // writes in quick succession could otherwise carry the same time.
  auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(file, old);
  ASSERT_TRUE(AssetIds::WriteFileIfChanged(file, "one", changed, error)) << error;
  EXPECT_FALSE(changed);
  EXPECT_EQ(fs::last_write_time(file), old);

  ASSERT_TRUE(AssetIds::WriteFileIfChanged(file, "two", changed, error)) << error;
  EXPECT_TRUE(changed);
  EXPECT_NE(fs::last_write_time(file), old);
  // The folder may hold nothing but the target, so a temporary file left behind by writing would
  // fail here.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(file.parent_path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"guids"}));
}

TEST(AssetIdsTest, UnwritableTargetIsAnErrorNotACrash) {
  TestContent content;
  // A regular file stands where the parent folder should be, so the write fails whatever
  // permissions the tests run with.
  content.Write("blocker", "a file where a folder should be");
  // Starts as true so that the check below proves the failing call sets it to false.
  bool changed = true;
  std::string error;
  EXPECT_FALSE(AssetIds::WriteFileIfChanged(content.Root() / "blocker" / "guids", "x", changed, error));
  EXPECT_FALSE(changed);
  EXPECT_FALSE(error.empty());
}

}  // namespace
