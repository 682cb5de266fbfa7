/*
 * Tests links that name an asset by identifier and find, load, instantiate and unload it on
 * demand. SetUp writes small prefabs, a material and a map file from identifiers to content paths
 * into a temporary content root. A link looks its identifier up in that map, derives the resource
 * path, name and type from the path, and loads through engine::Resources. Asynchronous calls
 * complete on a later frame, so those tests run frames before checking their callbacks.
 */
#include "utils/AssetLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../GameTestFixture.h"
#include "UtilsTestContent.h"
#include "platform/render/Material.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

using engine::GameObject;
using engine::Object;

namespace {

// Identifiers are opaque to the links; readable ones make failures easier to follow.
const std::string kLevel3 = "00000000000000000000000000000003";
const std::string kLevel4 = "00000000000000000000000000000004";
const std::string kRenamed = "0000000000000000000000000000000r";
const std::string kRed = "0000000000000000000000000000000m";
const std::string kMissing = "0000000000000000000000000000000x";
// Absent from the map, unlike kMissing, which is mapped to a path where no file is written. The
// two cases behave differently: a link to this one never calls back, while a missing file calls
// back with null.
const std::string kUnknown = "ffffffffffffffffffffffffffffffff";

AssetLink LinkTo(const std::string& guid) {
  AssetLink link;
  link.AssetGuid = guid;
  return link;
}

class AssetLinkTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    _content = std::make_unique<utils_test::TempContentRoot>();
    // The root has no name of its own here, and the tests expect it to be called Level_3 after its
    // file.
    _content->Write("Resources/Levels/Level_3.prefab", R"({ "children": [ { "name": "Start" } ] })");
    // Saved from a running game: the root still carries the clone mark.
    _content->Write("Resources/Levels/Level_4.prefab", R"json({ "name": "Level_4(Clone)" })json");
    _content->Write("Resources/Levels/Renamed.prefab", R"({ "name": "Other" })");
    _content->Write("Resources/Materials/Red.asset", R"({ "type": "Material", "fields": { "color": [1, 0, 0, 1] } })");
    // A map line is a 32-character identifier followed directly by the path, with no separator.
    // The identifiers must keep exactly that length for the path to begin in the right place.
    _content->Write("StreamingAssets/guids", kLevel3 + "Content/Game/Resources/Levels/Level_3.prefab\n" + kLevel4 +
                                                 "Content/Resources/Levels/Level_4.prefab\n" + kRenamed +
                                                 "Content/Resources/Levels/Renamed.prefab\n" + kRed +
                                                 "Content/Resources/Materials/Red.asset\n" + kMissing +
                                                 "Content/Resources/Levels/Missing.prefab\n");
  }
  void TearDown() override {
    // The content root goes first, while the engine set up by the base fixture still exists.
    _content.reset();
    GameTestFixture::TearDown();
  }

  std::unique_ptr<utils_test::TempContentRoot> _content;
};

TEST_F(AssetLinkTest, PathNameAndTypeComeFromTheMappedPath) {
  struct Case {
    const char* line;  // the map line after the identifier
    const char* resourcePath;
    const char* name;
    AssetLink::Type type;
  };
  // The resource path is what follows the first Resources folder, without the extension, so
  // "A/Resources/B" keeps its inner folder. A .prefab gives a GameObject and anything else an
  // Object. A file outside Resources still has a name but no resource path, and a path ending in a
  // slash has neither.
  const Case cases[] = {
      {"Content/Game/Resources/Levels/Level_3.prefab", "Levels/Level_3", "Level_3", AssetLink::Type::GameObject},
      {"Content/Resources/Settings/Balance.asset", "Settings/Balance", "Balance", AssetLink::Type::Object},
      {"Content/Resources/A/Resources/B.prefab", "A/Resources/B", "B", AssetLink::Type::GameObject},
      {"Content/Art/Grass.png", "", "Grass", AssetLink::Type::Object},
      {"Content/Resources/Levels/", "", "", AssetLink::Type::Object},
      {"", "", "", AssetLink::Type::Object},
  };
  std::string map;
  std::vector<std::string> ids;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Thirty-one letters and one digit make up the 32 characters. This works for at most ten
    // cases, because an eleventh would go past '9'.
    std::string id = std::string(31, 'a') + static_cast<char>('0' + i);
    ids.push_back(id);
    map += id + cases[i].line + "\n";
  }
  _content->Write("StreamingAssets/guids", map);

  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    AssetLink link = LinkTo(ids[i]);
    EXPECT_EQ(link.FullPath(), c.line) << c.line;
    EXPECT_EQ(link.ResourcePath(), c.resourcePath) << c.line;
    EXPECT_EQ(link.Name(), c.name) << c.line;
    EXPECT_EQ(link.AssetType(), c.type) << c.line;
    EXPECT_EQ(link.IsResource(), std::string(c.resourcePath) != "") << c.line;
    // Asking for the path, name or type must not load anything.
    EXPECT_FALSE(link.IsLoaded()) << c.line;
  }
}

TEST_F(AssetLinkTest, AnUnknownIdentifierLinksToNothing) {
  AssetLink link = LinkTo(kUnknown);
  EXPECT_EQ(link.FullPath(), "");
  EXPECT_FALSE(link.IsResource());
  EXPECT_EQ(link.GetAsset(), nullptr);
  EXPECT_EQ(link.GetInstance(), nullptr);

  // Both callbacks share one counter, so zero at the end covers the two of them.
  int calls = 0;
  link.LoadAsync([&] { ++calls; });
  link.GetAssetAsync([&](Object*) { ++calls; });
  RunFrames(3);
  EXPECT_EQ(calls, 0);  // such links never call back
  link.Unload();
  EXPECT_EQ(link.LoadedAsset(), nullptr);
}

TEST_F(AssetLinkTest, ChangingTheIdentifierResolvesTheLinkAgain) {
  AssetLink link = LinkTo(kLevel3);
  EXPECT_EQ(link.Name(), "Level_3");
  // The link has already resolved itself to Level_3 by now, so the new name shows that it does not
  // keep results from the old identifier.
  link.AssetGuid = kRed;
  EXPECT_EQ(link.Name(), "Red");
  EXPECT_EQ(link.AssetType(), AssetLink::Type::Object);
}

TEST_F(AssetLinkTest, LoadsATemplateAndMakesInstancesOfIt) {
  AssetLink link = LinkTo(kLevel3);
  Object* asset = link.GetAsset();
  auto* tpl = dynamic_cast<GameObject*>(asset);
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(tpl->Name(), "Level_3");
  EXPECT_TRUE(link.IsLoaded());
  EXPECT_TRUE(engine::Resources::IsLoaded("Levels/Level_3"));
  // A second request returns the same template, whereas each GetInstance call below makes a new
  // object.
  EXPECT_EQ(link.GetAsset(), asset);

  GameObject* instance = link.GetInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, tpl);
  EXPECT_EQ(instance->GetScene(), &GameScene());
  EXPECT_NE(instance->transform()->Find("Start"), nullptr);
  EXPECT_NE(link.GetInstance(), instance);
}

TEST_F(AssetLinkTest, LoadedMeansTheBaseNamesMatch) {
  AssetLink marked = LinkTo(kLevel4);
  ASSERT_NE(marked.GetAsset(), nullptr);
  EXPECT_EQ(marked.LoadedAsset()->Name(), "Level_4(Clone)");
  // The clone mark is ignored in the comparison, so "Level_4(Clone)" counts as the Level_4 that
  // the path names.
  EXPECT_TRUE(marked.IsLoaded());

  AssetLink renamed = LinkTo(kRenamed);
  ASSERT_NE(renamed.GetAsset(), nullptr);  // handed out all the same
  // The root is called "Other" while the path says "Renamed". IsLoaded compares names, so it stays
  // false even though the link holds an asset.
  EXPECT_FALSE(renamed.IsLoaded());
}

TEST_F(AssetLinkTest, LoadsAsynchronouslyOnTheNextFrame) {
  AssetLink link = LinkTo(kLevel3);
  Object* received = nullptr;
  int calls = 0;
  link.GetAssetAsync([&](Object* asset) {
    received = asset;
    ++calls;
  });
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(link.IsLoaded());

  RunFrame();
  EXPECT_EQ(calls, 1);
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->Name(), "Level_3");
  EXPECT_TRUE(link.IsLoaded());

  // Loaded: the callback comes at once.
  bool now = false;
  link.LoadAsync([&] { now = true; });
  EXPECT_TRUE(now);
  RunFrames(2);
  // The first callback was used up by its own load. Neither the later LoadAsync nor further frames
  // call it again.
  EXPECT_EQ(calls, 1);
}

TEST_F(AssetLinkTest, MakesInstancesAsynchronously) {
  AssetLink link = LinkTo(kLevel3);
  GameObject* instance = nullptr;
  link.GetInstanceAsync([&](GameObject* made) { instance = made; });
  EXPECT_EQ(instance, nullptr);
  RunFrame();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetScene(), &GameScene());
  EXPECT_NE(instance, link.LoadedAsset());
}

TEST_F(AssetLinkTest, AMissingFileLoadsNothing) {
  AssetLink link = LinkTo(kMissing);
  // This depends on the mapped path alone and does not promise that the file exists.
  EXPECT_TRUE(link.IsResource());
  EXPECT_EQ(link.GetAsset(), nullptr);
  EXPECT_FALSE(link.IsLoaded());

  bool called = false;
  // Starting from a real object makes the null checks below meaningful: the pointers become null
  // only if the callbacks run and deliver null.
  Object* received = GameObject::Create("Sentinel");
  link.GetAssetAsync([&](Object* asset) {
    called = true;
    received = asset;
  });
  GameObject* instance = GameObject::Create("Sentinel");
  link.GetInstanceAsync([&](GameObject* made) { instance = made; });
  RunFrame();
  EXPECT_TRUE(called);
  EXPECT_EQ(received, nullptr);
  EXPECT_EQ(instance, nullptr);
}

TEST_F(AssetLinkTest, UnloadingATemplateReleasesItOnTheNextFrame) {
  AssetLink link = LinkTo(kLevel3);
  engine::Ref<Object> asset = link.GetAsset();
  ASSERT_TRUE(asset);
  GameObject* instance = link.GetInstance();
  asset.Reset();

  link.Unload();
  // The link forgets the template immediately, while Resources keeps it until the next frame. The
  // two checks must therefore come before RunFrame.
  EXPECT_FALSE(link.IsLoaded());
  EXPECT_EQ(link.LoadedAsset(), nullptr);
  EXPECT_TRUE(engine::Resources::IsLoaded("Levels/Level_3"));  // instances may still be in use this frame

  RunFrame();
  EXPECT_FALSE(engine::Resources::IsLoaded("Levels/Level_3"));
  EXPECT_EQ(instance->Name(), "Level_3(Clone)");  // instances live on

  // It loads again afterwards.
  EXPECT_NE(link.GetAsset(), nullptr);
  EXPECT_TRUE(link.IsLoaded());
}

TEST_F(AssetLinkTest, UnloadingASettingsAssetReleasesItAtOnce) {
  AssetLink link = LinkTo(kRed);
  auto* material = dynamic_cast<engine::Material*>(link.GetAsset());
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetColor(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(link.AssetType(), AssetLink::Type::Object);

  // This reference turns false once the material is destroyed, so it shows that the asset itself
  // is gone and not just the link's pointer to it.
  engine::Ref<engine::Material> watch = material;
  link.Dispose();
  EXPECT_FALSE(link.IsLoaded());
  EXPECT_FALSE(watch);
  EXPECT_FALSE(engine::Resources::IsLoaded("Materials/Red"));
}

TEST_F(AssetLinkTest, ASettingsAssetHasNoInstances) {
  AssetLink link = LinkTo(kRed);
  // The capture has to exist before the call that logs the message.
  engine::LogCapture log;
  EXPECT_EQ(link.GetInstance(), nullptr);
  EXPECT_TRUE(log.Contains("not a template"));

  GameObject* instance = GameObject::Create("Sentinel");
  link.GetInstanceAsync([&](GameObject* made) { instance = made; });
  RunFrame();
  EXPECT_EQ(instance, nullptr);
}

// The link is destroyed between the request and the frame that would complete it. The load must
// then drop the callback, which in real code may capture an owner that died along with the link.
TEST_F(AssetLinkTest, ALinkGoneBeforeItsLoadCompletesCallsNobody) {
  auto link = std::make_unique<AssetLink>(LinkTo(kLevel3));
  bool called = false;
  link->LoadAsync([&] { called = true; });
  link.reset();
  RunFrame();
  EXPECT_FALSE(called);
}

TEST_F(AssetLinkTest, LinksAreAuthoredByIdentifierAndCopiedWithIt) {
  // Stands for any component with a link field. The link is read as a nested object whose only
  // authored value is AssetGuid, and the path is worked out from that.
  struct Holder {
    AssetLink level;
    void Reflect(engine::Visitor& v) { v("level", level); }
  } holder;
  engine::LoadContext ctx;
  engine::reflection::ReadObject([&](engine::Visitor& v) { holder.Reflect(v); },
                                 engine::Json{{"level", {{"AssetGuid", kLevel3}}}}, ctx);
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_EQ(holder.level.ResourcePath(), "Levels/Level_3");

  holder.level.Load();
  // Copying after the load carries the loaded asset along, so the copy is ready without a load of
  // its own.
  AssetLink copy = holder.level;
  EXPECT_EQ(copy.AssetGuid, kLevel3);
  EXPECT_TRUE(copy.IsLoaded());
  EXPECT_EQ(copy.LoadedAsset(), holder.level.LoadedAsset());
  // Called through the Asset base, Copy returns the very same object, not a duplicate.
  EXPECT_EQ(static_cast<Asset&>(copy).Copy(), &copy);
}

}  // namespace
