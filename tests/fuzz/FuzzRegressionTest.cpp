// Replays every kept reproducer, the shipped content as seeds, and deep-nesting inputs the
// fuzzers cannot reach by themselves, through the fuzz entry points: each must return.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "BuildPaths.h"
#include "FuzzTargets.h"
#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exactly as stored, line ends included. A file that cannot be opened
// yields an empty string, which is then fed as an input of size zero.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Feed(const FuzzTarget& target, const std::string& bytes) {
  target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The capture lives from SetUp to TearDown, so the complaints about bad inputs do not flood the
// test output. The optional lets it be created and released at those two moments.
class FuzzRegressionTest : public ::testing::Test {
 protected:
  void SetUp() override { _quiet.emplace(); }
  void TearDown() override { _quiet.reset(); }
  std::optional<engine::LogCapture> _quiet;
};

TEST_F(FuzzRegressionTest, EveryKeptReproducerNamesAKnownTargetAndRunsThrough) {
  const fs::path root = fs::path(CROWDRUN_SOURCE_DIR) / "tests/fuzz/regressions";
  int replayed = 0;
  for (const auto& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    const FuzzTarget* target = FindFuzzTarget(folder.path().filename().string());
    // Folder names are the link to the targets. Renaming a target without its folder would
    // otherwise drop its reproducers without notice.
    ASSERT_NE(target, nullptr) << "reproducers for an unknown target: " << folder.path();
    for (const auto& file : fs::directory_iterator(folder.path())) {
      SCOPED_TRACE(file.path().string());
      Feed(*target, ReadBytes(file.path()));
      ++replayed;
    }
  }
  // Guards against passing because the folder was empty.
  EXPECT_GT(replayed, 0);
}

// The seeds tools/fuzz.sh starts from, taken from the same table: every shipped file of each
// format and every hand-made seed runs through its target without a crash.
TEST_F(FuzzRegressionTest, ShippedContentAndHandMadeSeedsRunThroughTheirTargets) {
  const fs::path source = CROWDRUN_SOURCE_DIR;
  for (const FuzzTarget& target : FuzzTargets()) {
    SCOPED_TRACE(target.name);
    EXPECT_TRUE(fs::is_regular_file(source / "tests/fuzz/dict" / target.dictionary)) << target.dictionary;
    int count = 0;
    for (const char* pattern : target.seeds) {
      if (std::string_view(pattern).substr(0, 8) != "content/") continue;  // made by the build
      int matched = 0;
      for (const auto& file : fs::recursive_directory_iterator(source / "content")) {
        if (!file.is_regular_file()) continue;
        const std::string relative = file.path().lexically_relative(source).string();
        if (::fnmatch(pattern, relative.c_str(), 0) != 0) continue;
        SCOPED_TRACE(relative);
        Feed(target, ReadBytes(file.path()));
        ++matched;
      }
      // Counted per pattern, so one outdated pattern is noticed even when another still finds
      // files.
      EXPECT_GT(matched, 0) << "no shipped file matches " << pattern;
      count += matched;
    }
    if (const fs::path kept = source / "tests/fuzz/seeds" / target.name; fs::is_directory(kept))
      for (const auto& file : fs::directory_iterator(kept)) {
        SCOPED_TRACE(file.path().string());
        Feed(target, ReadBytes(file.path()));
        ++count;
      }
    // The wav target's one pattern starts with "audio/" and is skipped above, so its count may be
    // zero. A target without patterns depends on its own seeds folder.
    if (std::string_view(target.name) != "wav") EXPECT_GT(count, 0) << "a target without seeds";
  }
}

TEST_F(FuzzRegressionTest, InputsNestedFarDeeperThanAnyLimitReturn) {
  const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
  std::string deepChildren;
  // Each round opens an object and an array, so the text is 40000 containers deep. The second loop
  // closes them in reverse order, which keeps the JSON well formed.
  for (int i = 0; i < 20000; ++i) deepChildren += "{\"children\":[";
  deepChildren += "{}";
  for (int i = 0; i < 20000; ++i) deepChildren += "]}";
  // There is no result to compare: a parser that recursed without a limit would exhaust the stack
  // and end the process.
  for (const char* name : {"save_file", "prefs", "prefab", "asset", "scene", "layers", "sound_recipe"}) {
    SCOPED_TRACE(name);
    const FuzzTarget* target = FindFuzzTarget(name);
    ASSERT_NE(target, nullptr);
    Feed(*target, deepArray);
    Feed(*target, deepChildren);
  }
}

}  // namespace
