// Every shipped content file loads without a single problem, every template can be placed
// in a live scene without an error, the identifier map matches the shipped resources, and
// every file is in the canonical layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "platform/physics/Physics.h"
#include "platform/resources/AssetIds.h"
#include "platform/resources/ContentFormat.h"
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

// The game's layers come from this file alone: the names its code and prefabs use, at the
// indices its saves and masks assume, and a collision matrix that reads cleanly.
TEST_F(ContentTest, LayerTableNamesTheGameLayersAndItsMatrixReads) {
  ErrorLines errors;
  ASSERT_TRUE(Layers::Load(Layers::DefaultPath()));
  const std::vector<std::pair<int, std::string>> expected{{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"},
                                                          {4, "Water"},   {5, "UI"},            {8, "Recruit"},
                                                          {9, "Trigger"}, {10, "Ground"},       {11, "Wall"},
                                                          {12, "Character"}, {13, "Ragdoll"}};
  int named = 0;
  for (int i = 0; i < Layers::Count; ++i) named += Layers::LayerToName(i).empty() ? 0 : 1;
  EXPECT_EQ(named, static_cast<int>(expected.size()));
  for (const auto& [index, name] : expected) EXPECT_EQ(Layers::NameToLayer(name), index) << name;
  EXPECT_TRUE(Physics::LoadCollisionMatrix(Layers::DefaultPath()));
  EXPECT_TRUE(errors.Lines().empty()) << ::testing::PrintToString(errors.Lines());
  Physics::ResetSettings();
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

TEST_F(ContentTest, EveryFileIsInTheCanonicalLayout) {
  const fs::path tool = fs::path(CROWDRUN_BINARY).parent_path() / "contentfmt";
  std::vector<fs::path> files = ContentFormat::FilesUnder(Resources::ContentRoot());
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string formatted, error;
    if (!ContentFormat::Format(text, formatted, error)) {
      ADD_FAILURE() << file.string() << ": " << error;
      continue;
    }
    EXPECT_TRUE(formatted == text) << file.string() << " is not in the canonical layout; fix it with:\n  "
                                   << tool.string() << " " << file.string();
  }
}

}  // namespace
