// The physics layer table: names and indices from the project settings file, and only the
// "Default" layer when that file cannot be used.
#include "platform/resources/Layers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "TestContent.h"
#include "platform/runtime/Log.h"

namespace {

using namespace engine;
using resources_test::TestContent;

// The indices leave gaps and reach 31, the highest one allowed, so a reader that numbered the
// entries by their place in the list would fail. The content of "collisionMatrix" is nonsense on
// purpose: the key is accepted and its value is not checked here.
const char* kCustom = R"({
  "layers": [
    { "index": 0, "name": "Default" },
    { "index": 3, "name": "Lava" },
    { "index": 31, "name": "Last One" }
  ],
  "collisionMatrix": { "not": "read yet" }
})";

// What is left without a usable file: only layer 0, "Default", has a name.
void ExpectOnlyDefault() {
  EXPECT_EQ(Layers::LayerToName(0), "Default");
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  // Starts at 1 because index 0 is the one that keeps its name; the index is printed when a check
  // fails.
  for (int i = 1; i < Layers::Count; ++i) EXPECT_EQ(Layers::LayerToName(i), "") << i;
}

class LayersTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with its own content object
  // and writes the files it needs.
  TestContent content;
};

TEST_F(LayersTest, ReadsNamesAndIndicesFromTheFile) {
  content.Write("ProjectSettings/layers.json", kCustom);
  // Created after the file is written and before Load, so it holds what loading prints; a good
  // file must print nothing.
  LogCapture log;
  EXPECT_TRUE(Layers::Load(content.Root() / "ProjectSettings/layers.json"));
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(Layers::NameToLayer("Lava"), 3);
  EXPECT_EQ(Layers::NameToLayer("Last One"), 31);
  EXPECT_EQ(Layers::LayerToName(31), "Last One");
  EXPECT_EQ(Layers::LayerToName(3), "Lava");
  // The file replaces the whole table.
  EXPECT_EQ(Layers::NameToLayer("Character"), -1);
  EXPECT_EQ(Layers::LayerToName(12), "");
}

TEST_F(LayersTest, UnknownNamesAndIndicesGiveNothing) {
  content.Write("ProjectSettings/layers.json", kCustom);
  // Names must match in full: the blank in front of " Default" is not trimmed away. An unknown
  // name gives -1, which is no valid index.
  for (const char* name : {"", "character", "Nope", " Default"}) EXPECT_EQ(Layers::NameToLayer(name), -1) << name;
  // -1 and 32 lie just outside 0..31, while 4 is a valid index that the file leaves unnamed. Both
  // kinds give an empty string.
  for (int index : {-1, 4, 32, 1000}) EXPECT_EQ(Layers::LayerToName(index), "") << index;
}

TEST_F(LayersTest, FirstLookupReadsTheContentFolder) {
  content.Write("ProjectSettings/layers.json", kCustom);
  // Forgets the table, so the next lookup counts as the first one and has to find the file by
  // itself, without a call to Load.
  Layers::Reset();
  LogCapture log;
  EXPECT_EQ(Layers::NameToLayer("Lava"), 3);
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(Layers::DefaultPath(), content.Root() / "ProjectSettings" / "layers.json");
}

TEST_F(LayersTest, MissingFileLeavesOnlyTheDefaultLayerWithOneLine) {
  LogCapture log;
  EXPECT_FALSE(Layers::Load(content.Root() / "ProjectSettings/nowhere.json"));
  // Counting line ends checks that the whole problem is told in a single line.
  EXPECT_EQ(log.Count("\n"), 1);
  EXPECT_TRUE(log.Contains("nowhere.json"));
  EXPECT_TRUE(log.Contains("no layer but \"Default\" (0) has a name")) << log.Text();
  ExpectOnlyDefault();
}

// The content folder without a table: the first lookup says so once and names nothing else.
TEST_F(LayersTest, AContentFolderWithoutATableNamesOnlyTheDefaultLayer) {
  LogCapture log;
  EXPECT_EQ(Layers::NameToLayer("Character"), -1);
  EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
  // Two failed lookups have run by now, yet there is one line: the failure is remembered and the
  // file is not reported again.
  EXPECT_EQ(log.Count("\n"), 1) << log.Text();
  EXPECT_TRUE(log.Contains((content.Root() / "ProjectSettings" / "layers.json").string())) << log.Text();
  ExpectOnlyDefault();
}

struct BrokenCase {
  // Becomes the name of the test, so it must differ from the other cases even after blanks are
  // replaced.
  const char* name;
  const char* text;
  // A part of the expected log line, not all of it.
  const char* problem;
};

// Entries are counted from zero in the messages. When an index or a name is used twice the later
// entry is blamed, so the second of two is layers[1].
const BrokenCase kBroken[] = {
    {"bad JSON", R"({ "layers": [ )", "bad JSON"},
    {"not an object", R"([ "Default" ])", "expected an object"},
    {"no list", R"({ "collisionMatrix": {} })", "\"layers\" must be a list"},
    {"unknown key", R"({ "layers": [], "layer": [] })", "unknown key 'layer'"},
    {"index too big", R"({ "layers": [ { "index": 32, "name": "Far" } ] })", "index 32 is outside 0..31"},
    {"negative index", R"({ "layers": [ { "index": -1, "name": "Under" } ] })", "index -1 is outside 0..31"},
    {"index as text", R"({ "layers": [ { "index": "3", "name": "Lava" } ] })", "\"index\" must be a whole number"},
    {"empty name", R"({ "layers": [ { "index": 3, "name": "" } ] })", "\"name\" must be a non-empty string"},
    {"index twice", R"({ "layers": [ { "index": 3, "name": "A" }, { "index": 3, "name": "B" } ] })",
     "layers[1]: index 3 is named twice"},
    {"name twice", R"({ "layers": [ { "index": 3, "name": "A" }, { "index": 4, "name": "A" } ] })",
     "layers[1]: name 'A' is used twice"},
    {"unknown entry key", R"({ "layers": [ { "index": 3, "name": "A", "mask": 1 } ] })", "unknown key 'mask'"},
};

// The first base brings the content folder, the second brings GetParam().
class BrokenLayersTest : public LayersTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLayersTest, LeavesOnlyTheDefaultLayerWithOneLine) {
  content.Write("ProjectSettings/layers.json", kCustom);
  // A good table has to be in place first. Otherwise the check for "Lava" at the end would pass
  // even if a failed load left the old names standing.
  ASSERT_TRUE(Layers::Load(content.Root() / "ProjectSettings/layers.json"));
  content.Write("ProjectSettings/broken.json", GetParam().text);
  LogCapture log;
  EXPECT_FALSE(Layers::Load(content.Root() / "ProjectSettings/broken.json"));
  EXPECT_EQ(log.Count("\n"), 1) << log.Text();
  EXPECT_TRUE(log.Contains(GetParam().problem)) << log.Text();
  EXPECT_TRUE(log.Contains("broken.json")) << log.Text();
  ExpectOnlyDefault();
  EXPECT_EQ(Layers::NameToLayer("Lava"), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLayersTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           std::string name;
                           // Test names may hold letters, digits and underscores, so "index as
                           // text" becomes "index_as_text".
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

}  // namespace
