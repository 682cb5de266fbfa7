// core/ is the foundation every folder builds on and flow/ is the top of the game: core may
// include only platform/ (and the standard library), and no game folder but app/ includes
// flow/. A stray include turns the split back into one knot, so every source is read here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"

namespace {

namespace fs = std::filesystem;

// The folder under src/ a source belongs to ("levels" for "levels/LevelBase.cpp").
std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// One "file:line includes header" entry per quoted include that breaks the folder rule.
// path is relative to src/; gameFolders are the folders under src/.
std::vector<std::string> Violations(const std::string& path, const std::string& text,
                                    const std::set<std::string>& gameFolders) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  const std::string folder = FolderOf(path);
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    const std::string header = match[1];
    const std::string target = FolderOf(header);
    if (header.find('/') == std::string::npos || !gameFolders.count(target)) continue;
    const bool coreReachesUp = folder == "core" && target != "core" && target != "platform";
    const bool flowReachedFromBelow = target == "flow" && folder != "flow" && folder != "app";
    if (coreReachesUp || flowReachedFromBelow)
      found.push_back("src/" + path + ":" + std::to_string(number) + " includes " + header);
  }
  return found;
}

const std::set<std::string> Folders = {"app", "core", "flow", "levels", "platform", "ui", "utils"};

TEST(FolderLayeringTest, RuleFlagsUpwardIncludesWithFileAndLine) {
  struct Case {
    const char* path;
    const char* text;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"core/Timer.cpp", "#include \"core/Timer.h\"\n#include \"platform/runtime/Time.h\"\n#include <vector>\n", {}},
      {"core/Timer.cpp", "#include \"core/Timer.h\"\n\n#include \"levels/LevelBase.h\"\n",
       {"src/core/Timer.cpp:3 includes levels/LevelBase.h"}},
      {"core/Timer.h", "  #  include \"flow/GameManager.h\"\n", {"src/core/Timer.h:1 includes flow/GameManager.h"}},
      {"core/Timer.h", "#include \"utils/MathUtils.h\"\n", {"src/core/Timer.h:1 includes utils/MathUtils.h"}},
      {"ui/GameScreen.cpp", "#include \"levels/LevelBase.h\"\n#include \"flow/GameManager.h\"\n",
       {"src/ui/GameScreen.cpp:2 includes flow/GameManager.h"}},
      {"app/GameSession.cpp", "#include \"flow/GameManager.h\"\n", {}},
      {"flow/GameManager.cpp", "#include \"flow/GameManager.h\"\n#include \"ui/GameScreen.h\"\n", {}},
      // A generated header and system headers are no game folder.
      {"core/Timer.cpp", "#include \"BuildPaths.h\"\n#include <nlohmann/json.hpp>\n", {}},
      {"levels/LevelBase.cpp", "// #include \"flow/GameManager.h\" is not an include\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Violations(c.path, c.text, Folders), c.expected) << c.path << "\n" << c.text;
}

TEST(FolderLayeringTest, CoreIncludesOnlyPlatformAndNoLowerFolderIncludesFlow) {
  const fs::path src = fs::path(CROWDRUN_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src / "core")) << src;
  ASSERT_TRUE(fs::is_directory(src / "flow")) << src;
  std::set<std::string> gameFolders;
  for (const auto& entry : fs::directory_iterator(src))
    if (entry.is_directory()) gameFolders.insert(entry.path().filename().string());

  std::vector<std::string> violations;
  int coreFiles = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string path = fs::relative(entry.path(), src).generic_string();
    if (FolderOf(path) == "core") ++coreFiles;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    for (std::string& v : Violations(path, text.str(), gameFolders)) violations.push_back(std::move(v));
  }
  EXPECT_GT(coreFiles, 0);
  std::string report;
  for (const std::string& v : violations) report += v + "\n";
  EXPECT_TRUE(violations.empty()) << report;
}

}  // namespace
