// Every shipped content file loads without a single problem, every template can be placed
// in a live scene without an error, and the identifier map matches the shipped resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/AssetIds.h"
#include "platform/resources/Layers.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoader.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Scene.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Collects error lines only; warnings and info are allowed while content loads.
class ErrorLines {
 public:
  ErrorLines() {
    _previous = Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) _lines.push_back(line);
    });
  }
  ~ErrorLines() { Log::SetSink(std::move(_previous)); }
  const std::vector<std::string>& Lines() const { return _lines; }

 private:
  std::vector<std::string> _lines;
  Log::Sink _previous;
};

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    // The shipped content, whatever a previous test pointed the store at.
    Resources::SetContentRoot({});
    Layers::Reset();
  }
  ~ContentTest() override { Resources::Clear(); }
};

TEST_F(ContentTest, ContentFolderIsThere) {
  EXPECT_TRUE(fs::is_directory(Resources::ContentRoot() / "Resources")) << Resources::ContentRoot();
}

TEST_F(ContentTest, LayerTableLoadsAndMatchesTheBuiltInOne) {
  ErrorLines errors;
  ASSERT_TRUE(Layers::Load(Layers::DefaultPath()));
  std::vector<std::string> shipped;
  for (int i = 0; i < Layers::Count; ++i) shipped.push_back(Layers::LayerToName(i));
  Layers::Load(Resources::ContentRoot() / "ProjectSettings" / "no-such-file.json");
  std::vector<std::string> builtIn;
  for (int i = 0; i < Layers::Count; ++i) builtIn.push_back(Layers::LayerToName(i));
  EXPECT_EQ(shipped, builtIn);
  EXPECT_TRUE(errors.Lines().empty()) << ::testing::PrintToString(errors.Lines());
  Layers::Reset();
}

TEST_F(ContentTest, EveryResourceLoadsWithoutProblems) {
  for (const std::string& path : Resources::AllResourcePaths()) {
    SCOPED_TRACE(path);
    // A fresh cache, so each file reports its own problems and those of what it includes.
    Resources::Clear();
    ErrorLines errors;
    Object* loaded = Resources::Load(path);
    EXPECT_NE(loaded, nullptr);
    EXPECT_TRUE(Resources::LastErrors().empty()) << ::testing::PrintToString(Resources::LastErrors());
    EXPECT_TRUE(errors.Lines().empty()) << ::testing::PrintToString(errors.Lines());
  }
}

TEST_F(ContentTest, EveryTemplateInstantiatesIntoALiveScene) {
  for (const std::string& path : Resources::AllResourcePaths()) {
    Resources::Clear();
    auto* original = Resources::Load<GameObject>(path);
    if (!original) continue;  // a settings asset (a broken template fails the test above)
    SCOPED_TRACE(path);
    Scene live("ContentTest", true);
    Engine engine(std::make_unique<VirtualClock>(), &live);
    ErrorLines errors;
    GameObject* copy = Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetScene(), &live);
    live.Clear();
    EXPECT_TRUE(errors.Lines().empty()) << ::testing::PrintToString(errors.Lines());
  }
}

TEST_F(ContentTest, EverySceneLoadsWithoutProblems) {
  for (const std::string& name : SceneLoader::AllSceneNames()) {
    SCOPED_TRACE(name);
    Resources::Clear();
    Scene live(name, true);
    Engine engine(std::make_unique<VirtualClock>(), &live);
    ErrorLines errors;
    EXPECT_TRUE(SceneLoader::Load(live, name));
    EXPECT_TRUE(SceneLoader::LastErrors().empty()) << ::testing::PrintToString(SceneLoader::LastErrors());
    live.Clear();
    EXPECT_TRUE(errors.Lines().empty()) << ::testing::PrintToString(errors.Lines());
  }
}

TEST_F(ContentTest, IdentifierMapListsExactlyTheShippedResources) {
  fs::path file = Resources::StreamingAssetsPath() / "guids";
  ASSERT_TRUE(fs::is_regular_file(file)) << file << " is written by the build (guidgen)";
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> problems;
  std::vector<AssetIds::Entry> listed = AssetIds::ParseMap(text, &problems);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

  std::vector<std::string> files = Resources::ResourceFiles(Resources::ContentRoot());
  ASSERT_EQ(listed.size(), files.size()) << "the map is stale: rebuild";
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(listed[i].projectPath, "Content/Resources/" + files[i]);
    EXPECT_EQ(listed[i].id, AssetIds::ForPath(listed[i].projectPath)) << listed[i].projectPath;
  }
  EXPECT_EQ(files.size(), Resources::AllResourcePaths().size()) << "two files differ only by extension";
}

}  // namespace
