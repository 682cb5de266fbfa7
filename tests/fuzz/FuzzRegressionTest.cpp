// Replays every kept reproducer, the shipped content as seeds, and deep-nesting inputs the
// fuzzers cannot reach by themselves, through the fuzz entry points: each must return.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "BuildPaths.h"
#include "FuzzTargets.h"
#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Feed(const FuzzTarget& target, const std::string& bytes) {
  target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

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
    ASSERT_NE(target, nullptr) << "reproducers for an unknown target: " << folder.path();
    for (const auto& file : fs::directory_iterator(folder.path())) {
      SCOPED_TRACE(file.path().string());
      Feed(*target, ReadBytes(file.path()));
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}

// The seeds tools/fuzz.sh starts from: every shipped file of each format loads without a crash.
TEST_F(FuzzRegressionTest, ShippedContentRunsThroughItsTargets) {
  const fs::path content = CROWDRUN_CONTENT_DIR;
  struct Seeds {
    const char* target;
    fs::path folder;
    const char* extension;
  };
  for (const Seeds& seeds : {Seeds{"prefab", content / "Resources", ".prefab"}, Seeds{"asset", content / "Resources", ".asset"},
                             Seeds{"scene", content / "Scenes", ".scene"}, Seeds{"sound_recipe", content / "Audio", ".json"},
                             Seeds{"layers", content / "ProjectSettings", ".json"},
                             Seeds{"localization", content / "Localization", ".tsv"}}) {
    const FuzzTarget* target = FindFuzzTarget(seeds.target);
    ASSERT_NE(target, nullptr) << seeds.target;
    int count = 0;
    for (const auto& file : fs::recursive_directory_iterator(seeds.folder)) {
      if (file.path().extension() != seeds.extension) continue;
      SCOPED_TRACE(file.path().string());
      Feed(*target, ReadBytes(file.path()));
      ++count;
    }
    EXPECT_GT(count, 0) << seeds.target;
  }
}

TEST_F(FuzzRegressionTest, InputsNestedFarDeeperThanAnyLimitReturn) {
  const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
  std::string deepChildren;
  for (int i = 0; i < 20000; ++i) deepChildren += "{\"children\":[";
  deepChildren += "{}";
  for (int i = 0; i < 20000; ++i) deepChildren += "]}";
  for (const char* name : {"save_file", "prefs", "prefab", "asset", "scene", "layers", "sound_recipe"}) {
    SCOPED_TRACE(name);
    const FuzzTarget* target = FindFuzzTarget(name);
    ASSERT_NE(target, nullptr);
    Feed(*target, deepArray);
    Feed(*target, deepChildren);
  }
}

}  // namespace
