// The layers of the code, checked over every #include under src/: platform/ never reaches
// the game, the game never reaches the libraries behind platform/, and nothing but main()
// and the app reaches the app. The rules are a table; each forbidden include is reported
// with its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"

namespace {

enum class Layer { Platform, Game, App };

const char* LayerName(Layer layer) {
  switch (layer) {
    case Layer::Platform: return "platform";
    case Layer::Game: return "game";
    case Layer::App: return "app";
  }
  return "?";
}

// The layer of a path under src/ ("levels/LevelBase.cpp"): its first folder.
Layer LayerOf(const std::string& path) {
  const std::string folder = path.substr(0, path.find('/'));
  if (folder == "platform") return Layer::Platform;
  if (folder == "app") return Layer::App;
  return Layer::Game;
}

struct Include {
  bool angled = false;
  std::string target;  // as written for <...>; relative to src/ for "..."
};

// The included file of one source line, quoted paths made relative to src/ (a bare name is
// beside the including file, "../" climbs from it). False for any other line.
bool ParseInclude(const std::string& file, const std::string& line, Include& include) {
  static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::smatch match;
  if (!std::regex_search(line, match, pattern)) return false;
  include.angled = match[1] == "<";
  include.target = match[2];
  if (!include.angled) {
    const std::filesystem::path written(include.target);
    const bool relative = include.target.find('/') == std::string::npos || include.target.rfind("./", 0) == 0 ||
                          include.target.rfind("../", 0) == 0;
    if (relative) include.target = (std::filesystem::path(file).parent_path() / written).lexically_normal().generic_string();
  }
  return true;
}

struct Rule {
  std::set<Layer> from;
  bool angled;         // which kind of include the pattern is about
  const char* target;  // a regular expression over the included path
  const char* why;
};

// Every forbidden include. Game code talks to platform/ only; platform/ knows no game;
// only main() and the app pick backends.
const std::vector<Rule>& Rules() {
  static const std::vector<Rule> rules = {
      {{Layer::Platform}, false, R"(^(?!platform/|app/)[^/]+/.*)", "platform/ includes game code"},
      {{Layer::Platform, Layer::Game}, false, R"(^app/.*)", "only the app includes the app"},
      {{Layer::Game}, true, R"(^(SDL2?/|SDL[_.]).*)", "game code includes SDL"},
      {{Layer::Game}, true, R"(^(GL|GLES\d*|EGL|KHR|epoxy)/.*)", "game code includes OpenGL or EGL"},
      {{Layer::Game}, true, R"(^(bullet/|Bullet\w*/|LinearMath/|bt[A-Z]\w*\.h$).*)", "game code includes Bullet"},
      {{Layer::Game}, true, R"(^curl/.*)", "game code includes curl"},
      {{Layer::Game}, true, R"(^(stb/|stb_).*)", "game code includes stb"},
      {{Layer::Game}, true, R"(^(libnotify/|notify\.h$).*)", "game code includes libnotify"},
      {{Layer::Game}, true, R"(^dbus/.*)", "game code includes D-Bus"},
  };
  return rules;
}

// "file:line: why (#include ...)" for each rule the line breaks; empty when it is allowed.
std::vector<std::string> Violations(const std::string& file, int lineNumber, const std::string& line) {
  std::vector<std::string> found;
  Include include;
  if (!ParseInclude(file, line, include)) return found;
  const Layer layer = LayerOf(file);
  for (const Rule& rule : Rules()) {
    if (!rule.from.count(layer) || rule.angled != include.angled) continue;
    if (!std::regex_search(include.target, std::regex(rule.target))) continue;
    found.push_back(file + ":" + std::to_string(lineNumber) + ": " + rule.why + " (" + LayerName(layer) +
                    " file, " + line + ")");
  }
  return found;
}

struct LineCase {
  const char* file;
  const char* line;
  bool forbidden;
};

class IncludeRuleTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(IncludeRuleTest, ForbiddenIncludesAreNamedWithTheirFileAndLine) {
  const LineCase& c = GetParam();
  const std::vector<std::string> found = Violations(c.file, 7, c.line);
  if (c.forbidden) {
    ASSERT_EQ(found.size(), 1u) << c.file << ": " << c.line;
    EXPECT_EQ(found[0].rfind(std::string(c.file) + ":7: ", 0), 0u) << found[0];
  } else {
    EXPECT_TRUE(found.empty()) << found.front();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IncludeRuleTest,
    ::testing::Values(
        LineCase{"platform/scene/Scene.cpp", "#include \"levels/LevelBase.h\"", true},
        LineCase{"platform/scene/Scene.cpp", "#include \"../../core/Singleton.h\"", true},
        LineCase{"platform/scene/Scene.cpp", "#include \"flow/GameTypes.h\"", true},
        LineCase{"platform/scene/Scene.cpp", "#include \"platform/scene/GameObject.h\"", false},
        LineCase{"platform/scene/Scene.cpp", "#include \"SceneParts.h\"", false},
        LineCase{"platform/physics/PhysicsWorld.cpp", "#include <btBulletDynamicsCommon.h>", false},
        LineCase{"platform/render/GlProgram.cpp", "#include <epoxy/gl.h>", false},
        LineCase{"platform/runtime/Engine.cpp", "#include \"app/GameSession.h\"", true},
        LineCase{"levels/LevelBase.cpp", "#include \"app/CommandLine.h\"", true},
        LineCase{"levels/LevelBase.cpp", "  #  include <SDL.h>", true},
        LineCase{"levels/LevelBase.cpp", "#include <SDL2/SDL_mixer.h>", true},
        LineCase{"levels/LevelBase.cpp", "#include <SDL_mixer.h>", true},
        LineCase{"ui/Hud.cpp", "#include <epoxy/gl.h>", true},
        LineCase{"ui/Hud.cpp", "#include <GL/gl.h>", true},
        LineCase{"ui/Hud.cpp", "#include <EGL/egl.h>", true},
        LineCase{"characters/Crowd.cpp", "#include <btBulletDynamicsCommon.h>", true},
        LineCase{"characters/Crowd.cpp", "#include <LinearMath/btVector3.h>", true},
        LineCase{"characters/Crowd.cpp", "#include <BulletCollision/CollisionShapes/btBoxShape.h>", true},
        LineCase{"services/Remote.cpp", "#include <curl/curl.h>", true},
        LineCase{"skins/Icons.cpp", "#include <stb/stb_image.h>", true},
        LineCase{"skins/Icons.cpp", "#include <stb_image_write.h>", true},
        LineCase{"retention/Notify.cpp", "#include <libnotify/notify.h>", true},
        LineCase{"retention/DesktopNotificationRegistrar.cpp", "#include <dbus/dbus.h>", true},
        LineCase{"platform/notify/DesktopNotifier.cpp", "#include <dbus/dbus.h>", false},
        LineCase{"retention/DesktopNotificationRegistrar.h", "#include \"platform/notify/DesktopNotifier.h\"", false},
        LineCase{"levels/LevelBase.cpp", "#include \"platform/physics/Physics.h\"", false},
        LineCase{"levels/LevelBase.cpp", "#include \"characters/CharacterBase.h\"", false},
        LineCase{"levels/LevelBase.cpp", "#include <nlohmann/json.hpp>", false},
        LineCase{"levels/LevelBase.cpp", "#include <glm/glm.hpp>", false},
        LineCase{"levels/LevelBase.cpp", "#include <string>", false},
        LineCase{"levels/LevelBase.cpp", "// #include <SDL.h> is what the app does", false},
        LineCase{"app/WindowApp.cpp", "#include <SDL.h>", false},
        LineCase{"app/main.cpp", "#include \"app/GameSession.h\"", false},
        LineCase{"app/GameSession.cpp", "#include \"levels/LevelsManager.h\"", false}));

// Every source and header under src/, checked line by line.
TEST(LayeringTest, NoFileUnderSrcIncludesAcrossTheLayers) {
  const std::filesystem::path src = std::filesystem::path(CROWDRUN_SOURCE_DIR) / "src";
  ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
  std::vector<std::string> violations;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    ++files;
    const std::string file = entry.path().lexically_relative(src).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      for (std::string& v : Violations(file, number, line)) violations.push_back(std::move(v));
  }
  EXPECT_GT(files, 100) << "the source tree was not found at " << src;
  std::string report;
  for (const std::string& v : violations) report += "\n  src/" + v;
  EXPECT_TRUE(violations.empty()) << violations.size() << " forbidden includes:" << report;
}

}  // namespace
