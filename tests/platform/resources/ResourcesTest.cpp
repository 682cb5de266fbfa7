// The resource store: settings assets, the cache and resource paths, loading on the next
// frame, unloading, and where content is read from.
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestContent.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "BuildPaths.h"

namespace {

using namespace engine;
using resources_test::TestContent;

// A plain nested value, not an asset of its own: it is filled as an element of the rewards vector
// in ResTestSettings, so reading an asset has to go down through this Reflect for each list entry.
struct ResTestReward {
  std::string kind;
  int amount = 0;
  void Reflect(Visitor& v) {
    v("kind", kind);
    v("amount", amount);
  }
};

// Declared ahead because the two types refer to each other: ResTestSettings holds a Ref to a
// pickup, and ResTestPickup holds a Ref to settings.
class ResTestPickup;

// The main asset type of these tests. Its fields cover a number, a string, a list of structs, and
// references to another asset, to a template's object and to a template's component.
class ResTestSettings final : public ScriptableObject {
  ENGINE_TYPE(ResTestSettings)
 public:
  int coins = 0;
  std::string title;
  std::vector<ResTestReward> rewards;
  Ref<ResTestSettings> next;
  Ref<GameObject> prefab;
  Ref<ResTestPickup> pickup;
  // These two counters are left out of Reflect, so file content cannot set them; only OnLoaded
  // changes them.
  int loadedCalls = 0;
  // Starts at -1 so that a hook that never ran (-1) differs from one that ran before the fields
  // were read (0).
  int coinsWhenLoaded = -1;
  void Reflect(Visitor& v) override;
  void OnLoaded() override {
    ++loadedCalls;
    coinsWhenLoaded = coins;
  }
};

// A registered asset type without fields, used to ask for a loaded asset under the wrong type.
class ResTestOther final : public ScriptableObject {
  ENGINE_TYPE(ResTestOther)
};

// The component carried by the test templates. Through settings a template can keep an asset in
// use, and through self it can refer to its own object.
class ResTestPickup final : public Component {
  ENGINE_TYPE(ResTestPickup)
 public:
  int value = 0;
  Ref<ResTestSettings> settings;
  Ref<GameObject> self;
  void Reflect(Visitor& v) override {
    v("value", value);
    v("settings", settings);
    v("self", self);
  }
};

// Runs a request from inside a frame's update.
class ResTestRequester final : public Behaviour {
  ENGINE_TYPE(ResTestRequester)
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (!onUpdate) return;
    // The function is moved out and the member cleared before the call, so each request runs in
    // one frame only, and a request that sets onUpdate again is not wiped afterwards. The explicit
    // nullptr is needed because a moved-from std::function is left in an unspecified state.
    auto request = std::move(onUpdate);
    onUpdate = nullptr;
    request();
  }
};

// Defined here rather than in the class so that ResTestPickup is a complete type when its Ref is
// visited.
void ResTestSettings::Reflect(Visitor& v) {
  v("coins", coins);
  v("title", title);
  v("rewards", rewards);
  v("next", next);
  v("prefab", prefab);
  v("pickup", pickup);
}

// Tells whether the object behind a life record still exists. Both checks count: the record may be
// gone altogether, or another holder may keep it while its object pointer is already null.
bool Alive(const std::weak_ptr<ObjectLife>& life) {
  auto l = life.lock();
  return l && l->object;
}

class ResourcesTest : public ::testing::Test {
 protected:
  // Runs before each test body. The names registered here are the strings that "type" must hold in
  // the JSON, and assets and components are registered through separate calls. The content member
  // is already constructed at this point, so files can be written to it.
  ResourcesTest() {
    TypeRegistry::AddAsset<ResTestSettings>("ResTestSettings");
    TypeRegistry::AddAsset<ResTestOther>("ResTestOther");
    TypeRegistry::AddComponent<ResTestPickup>("ResTestPickup");
    TypeRegistry::AddComponent<ResTestRequester>("ResTestRequester");
    content.Resource("Prefabs/Pickup.prefab", R"({ "components": [ { "type": "ResTestPickup", "fields": { "value": 2 } } ] })");
    // Both references name the same template, but one field wants the GameObject and the other a
    // component, so the field's type decides what "@Prefabs/Pickup" resolves to.
    content.Resource("Settings/Game.asset", R"({ "type": "ResTestSettings", "fields": {
        "coins": 7, "title": "Daily",
        "rewards": [ { "kind": "Coins", "amount": 50 }, { "kind": "Skin", "amount": 1 } ],
        "prefab": "@Prefabs/Pickup", "pickup": "@Prefabs/Pickup" } })");
  }
  // googletest builds a new fixture for each test, so every test starts from its own content with
  // just the two files written above.
  TestContent content;
};

// ---- Settings assets --------------------------------------------------------------------

TEST_F(ResourcesTest, SettingsAssetIsCreatedByTypeFilledAndToldOnce) {
  auto* game = Resources::Load<ResTestSettings>("Settings/Game");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(Resources::LastErrors().empty()) << ::testing::PrintToString(Resources::LastErrors());
  EXPECT_EQ(game->Name(), "Game");
  EXPECT_EQ(game->ResourcePath(), "Settings/Game");
  EXPECT_EQ(game->coins, 7);
  EXPECT_EQ(game->title, "Daily");
  ASSERT_EQ(game->rewards.size(), 2u);
  EXPECT_EQ(game->rewards[0].kind, "Coins");
  EXPECT_EQ(game->rewards[0].amount, 50);
  EXPECT_EQ(game->rewards[1].kind, "Skin");
  EXPECT_EQ(game->loadedCalls, 1);
  EXPECT_EQ(game->coinsWhenLoaded, 7);  // after the fields were read

  // Loaded after the asset that refers to it. Equal pointers below show that the reference and a
  // direct load share one cached template instead of making two copies.
  GameObject* pickup = Resources::Load<GameObject>("Prefabs/Pickup");
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(game->prefab.Get(), pickup);
  EXPECT_EQ(game->pickup.Get(), pickup->GetComponent<ResTestPickup>());

  // A repeated load returns the cached object and does not run OnLoaded again.
  EXPECT_EQ(Resources::Load("Settings/Game"), game);
  EXPECT_EQ(game->loadedCalls, 1);
  // A type that doesn't match gives null rather than a wrongly cast pointer, both for another
  // asset type and for a component type.
  EXPECT_EQ(Resources::Load<ResTestOther>("Settings/Game"), nullptr);
  EXPECT_EQ(Resources::Load<ResTestPickup>("Settings/Game"), nullptr);
}

TEST_F(ResourcesTest, TypedLoadOfATemplateGivesTheRootsComponent) {
  GameObject* pickup = Resources::Load<GameObject>("Prefabs/Pickup");
  ASSERT_NE(pickup, nullptr);
  auto* component = Resources::Load<ResTestPickup>("Prefabs/Pickup");
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component, pickup->GetComponent<ResTestPickup>());
  EXPECT_EQ(component->value, 2);
  // The template exists and is loaded, but its root has nothing of this type, so the typed load
  // gives null.
  EXPECT_EQ(Resources::Load<ResTestSettings>("Prefabs/Pickup"), nullptr);
}

TEST_F(ResourcesTest, SettingsAssetsMayReferToEachOther) {
  content.Resource("Settings/A.asset", R"({ "type": "ResTestSettings", "fields": { "next": "@Settings/B" } })");
  content.Resource("Settings/B.asset", R"({ "type": "ResTestSettings", "fields": { "next": "@Settings/A" } })");
  // Loading A needs B, which in turn needs A while A is still being loaded. The load has to end
  // and hand B the same A, not start a second one.
  auto* a = Resources::Load<ResTestSettings>("Settings/A");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(Resources::LastErrors().empty()) << ::testing::PrintToString(Resources::LastErrors());
  auto* b = Resources::Load<ResTestSettings>("Settings/B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->next.Get(), b);
  EXPECT_EQ(b->next.Get(), a);
}

struct AssetCase {
  const char* name;
  const char* text;
  // Separates problems that prevent the asset from being created from those that cost only one
  // field or key.
  bool loads;
  const char* problem;  // after "Resources/Settings/Bad.asset: "
};

// The first four cases leave no usable asset type, so nothing is created. ResTestPickup is among
// them because it is registered as a component, not as an asset. The last four set coins to 3
// beside the fault, which lets the test check that the rest of the file was still read.
const AssetCase kAssetCases[] = {
    {"unknown type", R"({ "type": "ResTestNope" })", false, "unknown settings asset type 'ResTestNope'"},
    {"component type", R"({ "type": "ResTestPickup" })", false, "unknown settings asset type 'ResTestPickup'"},
    {"no type", R"({ "fields": { "coins": 3 } })", false, "a settings asset needs a \"type\""},
    {"list", R"([ "ResTestSettings" ])", false, "a settings asset must be a JSON object"},
    {"unknown field", R"({ "type": "ResTestSettings", "fields": { "coins": 3, "coin": 4 } })", true,
     "ResTestSettings: unknown field 'coin'"},
    {"unknown key", R"({ "type": "ResTestSettings", "feilds": {}, "fields": { "coins": 3 } })", true, "unknown key 'feilds'"},
    {"path reference", R"({ "type": "ResTestSettings", "fields": { "coins": 3, "prefab": "Child" } })", true,
     "ResTestSettings.prefab: unresolved reference 'Child'"},
    {"bad value", R"({ "type": "ResTestSettings", "fields": { "coins": 3, "title": 12 } })", true,
     "ResTestSettings.title: expected a string"},
};

class AssetProblemTest : public ResourcesTest, public ::testing::WithParamInterface<AssetCase> {};

TEST_P(AssetProblemTest, IsReportedOnceWithTheFile) {
  const AssetCase& c = GetParam();
  content.Resource("Settings/Bad.asset", c.text);
  // Must exist before the load, since it is there to catch what the load logs.
  LogCapture log;
  auto* bad = Resources::Load<ResTestSettings>("Settings/Bad");
  // Comparing the whole list checks both the wording and that there is exactly one entry. The
  // "unknown key" case, for example, expects "Resources/Settings/Bad.asset: unknown key 'feilds'"
  // and nothing else.
  EXPECT_EQ(Resources::LastErrors(), (std::vector<std::string>{std::string("Resources/Settings/Bad.asset: ") + c.problem}));
  EXPECT_EQ(log.Count("loading Resources/Settings/Bad.asset:"), 1) << log.Text();
  if (c.loads) {
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->coins, 3);
    // A reported problem in one field doesn't stop the asset from being told that it is loaded.
    EXPECT_EQ(bad->loadedCalls, 1);
  } else {
    EXPECT_EQ(bad, nullptr);
    // A failed load leaves no entry in the cache.
    EXPECT_FALSE(Resources::IsLoaded("Settings/Bad"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AssetProblemTest, ::testing::ValuesIn(kAssetCases),
                         [](const ::testing::TestParamInfo<AssetCase>& info) {
                           std::string name;
                           // googletest accepts only letters, digits and underscores in these
                           // names, so "unknown type" becomes "unknown_type". Case names must stay
                           // distinct after this replacement, as duplicates are rejected.
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

// ---- Paths and the cache ----------------------------------------------------------------

TEST_F(ResourcesTest, PathsAreReadWithOrWithoutExtensionAndSlashes) {
  Object* pickup = Resources::Load("Prefabs/Pickup");
  ASSERT_NE(pickup, nullptr);
  // Each spelling has to lead to the same object. If the cache were keyed by the raw text, the
  // same file would be loaded several times, and references to it would no longer compare equal.
  EXPECT_EQ(Resources::Load("Prefabs/Pickup.prefab"), pickup);
  EXPECT_EQ(Resources::Load("/Prefabs/Pickup"), pickup);
  EXPECT_EQ(Resources::Load("Prefabs\\Pickup"), pickup);
  EXPECT_EQ(Resources::Load("Settings/Game.asset"), Resources::Load("Settings/Game"));
}

TEST_F(ResourcesTest, PathsLeavingTheResourcesFolderAreRefused) {
  // A real file outside the resources folder, so the refusals below can't be explained by a
  // missing file.
  content.Write("Secret.prefab", "{}");
  // The second path starts inside the folder but goes down one level and up two, ending one level
  // above it, so looking only at the start of a path is not enough.
  for (const char* path : {"../Secret", "Prefabs/../../Secret", ""}) {
    LogCapture log;
    EXPECT_EQ(Resources::Load(path), nullptr) << path;
    EXPECT_TRUE(log.Contains("is not a resource path")) << path;
    // One error in every round shows that the list describes the latest load; if it piled up, the
    // rounds would give 1, 2 and 3.
    EXPECT_EQ(Resources::LastErrors().size(), 1u) << path;
    EXPECT_FALSE(Resources::Exists(path)) << path;
  }
}

TEST_F(ResourcesTest, TemplateWinsOverASettingsAssetOfTheSameName) {
  content.Resource("Both/Thing.prefab", R"({ "name": "FromTemplate" })");
  content.Resource("Both/Thing.asset", R"({ "type": "ResTestSettings" })");
  auto* thing = Resources::Load<GameObject>("Both/Thing");
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->Name(), "FromTemplate");
  // The load succeeds, yet the shadowed asset is still reported, so a non-empty error list does
  // not mean that the result is null.
  ASSERT_EQ(Resources::LastErrors().size(), 1u);
  EXPECT_NE(Resources::LastErrors()[0].find("there is also Both/Thing.asset"), std::string::npos);
}

TEST_F(ResourcesTest, ListsResourcesSortedWithoutOtherFiles) {
  content.Resource("Levels/Deep/Level_1.prefab", "{}");
  content.Resource("Levels/Level_10.prefab", "{}");
  content.Resource("Levels/Level_3.prefab", "{}");
  content.Resource("notes.txt", "not a resource");
  // Only the last extension counts: this name contains ".asset" but ends in ".bak", so it is not
  // listed.
  content.Resource("Settings/Game.asset.bak", "{}");
  content.Write("Scenes/Main.scene", "{}");
  // The order is by characters, not by number: Level_10 comes before Level_3 because '1' sorts
  // before '3', and Deep comes before Level_10 because 'D' sorts before 'L'.
  EXPECT_EQ(Resources::AllResourcePaths(),
            (std::vector<std::string>{"Levels/Deep/Level_1", "Levels/Level_10", "Levels/Level_3", "Prefabs/Pickup",
                                      "Settings/Game"}));
  // Takes the root as an argument and keeps the extensions, unlike the list above.
  EXPECT_EQ(Resources::ResourceFiles(content.Root()),
            (std::vector<std::string>{"Levels/Deep/Level_1.prefab", "Levels/Level_10.prefab", "Levels/Level_3.prefab",
                                      "Prefabs/Pickup.prefab", "Settings/Game.asset"}));
  // A folder that does not exist gives an empty list rather than an exception.
  EXPECT_TRUE(Resources::ResourceFiles(content.Root() / "nowhere").empty());
}

TEST_F(ResourcesTest, ExistsLooksAtFilesAndIsLoadedAtTheCache) {
  EXPECT_TRUE(Resources::Exists("Prefabs/Pickup"));
  EXPECT_TRUE(Resources::Exists("Settings/Game"));
  EXPECT_FALSE(Resources::Exists("Prefabs/Nowhere"));
  // Checked after Exists was asked about this path, so it also shows that asking does not load
  // anything.
  EXPECT_FALSE(Resources::IsLoaded("Prefabs/Pickup"));
  ASSERT_NE(Resources::Load("Prefabs/Pickup"), nullptr);
  EXPECT_TRUE(Resources::IsLoaded("Prefabs/Pickup"));
  // Game refers to Pickup, not the other way round, so loading the template leaves the asset
  // unloaded.
  EXPECT_FALSE(Resources::IsLoaded("Settings/Game"));
}

// ---- Loading on the next frame ----------------------------------------------------------

TEST_F(ResourcesTest, LoadAsyncLoadsAndCallsBackOnTheNextFrame) {
  Scene scene("Live", true);
  Engine engine(std::make_unique<VirtualClock>(), &scene);
  std::vector<Object*> late, missing;
  int frameOfCall = -1;
  // No file exists for this path yet; the callback records both the result and the frame in which
  // it came.
  Resources::LoadAsync("Prefabs/Late", [&](Object* o) {
    late.push_back(o);
    frameOfCall = Time::FrameCount();
  });
  Resources::LoadAsync("Prefabs/Nowhere", [&](Object* o) { missing.push_back(o); });
  // A request without a callback is allowed and still fills the cache, which is checked after the
  // frame.
  Resources::LoadAsync("Prefabs/Pickup", nullptr);
  EXPECT_TRUE(late.empty());
  // Written after the request: the file is read when the frame comes, not before.
  content.Resource("Prefabs/Late.prefab", R"({ "name": "Late" })");
  EXPECT_FALSE(Resources::IsLoaded("Prefabs/Late"));
  // Its file has been there from the start, so this shows that the request itself loads nothing.
  EXPECT_FALSE(Resources::IsLoaded("Prefabs/Pickup"));

  engine.RunFrame();
  ASSERT_EQ(late.size(), 1u);
  ASSERT_NE(late[0], nullptr);
  EXPECT_EQ(late[0]->Name(), "Late");
  EXPECT_EQ(late[0], Resources::Load("Prefabs/Late"));
  EXPECT_EQ(frameOfCall, 1);
  // One null entry means that the callback was called once with null; an empty list would mean
  // that a failed load is never announced.
  EXPECT_EQ(missing, (std::vector<Object*>{nullptr}));
  EXPECT_TRUE(Resources::IsLoaded("Prefabs/Pickup"));

  // Further frames must not repeat a finished request.
  engine.RunFrames(3);
  EXPECT_EQ(late.size(), 1u);
  EXPECT_EQ(missing.size(), 1u);
}

TEST_F(ResourcesTest, LoadAsyncRequestedDuringAFrameCompletesOnTheFollowingOne) {
  Scene scene("Live", true);
  Engine engine(std::make_unique<VirtualClock>(), &scene);
  auto* requester = GameObject::Create("Requester")->AddComponent<ResTestRequester>();
  // Runs frame 1 with no request set, so the request below falls into frame 2.
  engine.RunFrame();
  int frameOfRequest = -1, frameOfCall = -1;
  requester->onUpdate = [&] {
    frameOfRequest = Time::FrameCount();
    Resources::LoadAsync("Settings/Game", [&](Object* o) {
      EXPECT_NE(dynamic_cast<ResTestSettings*>(o), nullptr);
      frameOfCall = Time::FrameCount();
    });
  };
  engine.RunFrame();
  EXPECT_EQ(frameOfRequest, 2);
  // Still -1 at the end of frame 2: a request made during a frame is not completed within that
  // same frame.
  EXPECT_EQ(frameOfCall, -1);
  engine.RunFrame();
  EXPECT_EQ(frameOfCall, 3);
}

// ---- Unloading --------------------------------------------------------------------------

TEST_F(ResourcesTest, UnloadDestroysTheResourceAndTheNextLoadReadsItAgain) {
  auto* game = Resources::Load<ResTestSettings>("Settings/Game");
  ASSERT_NE(game, nullptr);
  // The id is copied now because game must not be dereferenced once it is unloaded.
  int firstId = game->GetInstanceID();
  Ref<ResTestSettings> ref = game;
  Resources::Unload(game);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(Resources::IsLoaded("Settings/Game"));
  auto* again = Resources::Load<ResTestSettings>("Settings/Game");
  ASSERT_NE(again, nullptr);
  // Ids are compared instead of addresses, since the new object could be given the memory of the
  // old one.
  EXPECT_NE(again->GetInstanceID(), firstId);
  EXPECT_EQ(again->loadedCalls, 1);

  // Any part of a template unloads the whole template.
  GameObject* pickup = Resources::Load<GameObject>("Prefabs/Pickup");
  ASSERT_NE(pickup, nullptr);
  Ref<GameObject> pickupRef = pickup;
  Resources::Unload(pickup->GetComponent<ResTestPickup>());
  EXPECT_EQ(pickupRef.Get(), nullptr);
  EXPECT_FALSE(Resources::IsLoaded("Prefabs/Pickup"));
}

TEST_F(ResourcesTest, UnloadOfSomethingNotLoadedIsIgnoredWithAWarning) {
  Scene scene("Live", true);
  Scene::SetActive(&scene);
  GameObject* loose = GameObject::Create("Loose");
  Ref<GameObject> looseRef = loose;
  ASSERT_NE(Resources::Load("Settings/Game"), nullptr);
  LogCapture log;
  Resources::Unload(loose);
  // Null is accepted too and leaves the cache as it was.
  Resources::Unload(nullptr);
  EXPECT_TRUE(log.Contains("Loose is not a loaded resource"));
  // The refused object is not destroyed: Unload acts only on what the store has loaded.
  EXPECT_EQ(looseRef.Get(), loose);
  EXPECT_TRUE(Resources::IsLoaded("Settings/Game"));
}

TEST_F(ResourcesTest, UnloadUnusedAssetsKeepsWhatIsReferencedAndWhatThatReferences) {
  content.Resource("Settings/Held.asset", R"({ "type": "ResTestSettings" })");
  content.Resource("Settings/ViaTemplate.asset", R"({ "type": "ResTestSettings" })");
  content.Resource("Prefabs/Holder.prefab",
                   R"({ "components": [ { "type": "ResTestPickup", "fields": { "settings": "@Settings/ViaTemplate" } } ] })");
  content.Resource("Settings/Orphan.asset", R"({ "type": "ResTestSettings" })");
  content.Resource("Prefabs/Unused.prefab",
                   R"({ "components": [ { "type": "ResTestPickup", "fields": { "settings": "@Settings/Orphan", "self": "." } } ] })");
  // CycleA and CycleB hold each other, so a plain count of references would never reach zero; they
  // can go only if use is traced from outside the store.
  content.Resource("Settings/CycleA.asset", R"({ "type": "ResTestSettings", "fields": { "next": "@Settings/CycleB" } })");
  content.Resource("Settings/CycleB.asset", R"({ "type": "ResTestSettings", "fields": { "next": "@Settings/CycleA" } })");
  content.Resource("Settings/Shared.asset", R"({ "type": "ResTestSettings" })");
  content.Resource("Prefabs/Spawned.prefab",
                   R"({ "components": [ { "type": "ResTestPickup", "fields": { "settings": "@Settings/Shared" } } ] })");

  // These two Refs are the outside holders. The second points at a component, and that has to keep
  // its whole template, and through it ViaTemplate.
  Ref<ResTestSettings> held = Resources::Load<ResTestSettings>("Settings/Held");
  Ref<ResTestPickup> holder = Resources::Load<ResTestPickup>("Prefabs/Holder");
  ASSERT_TRUE(held && holder);
  // The returned pointers are dropped, so nothing outside the store holds these three.
  for (const char* path : {"Prefabs/Unused", "Settings/CycleA", "Settings/Game"}) ASSERT_NE(Resources::Load(path), nullptr);
  // A live copy holds the asset its template refers to, not the template.
  Scene scene("Live", true);
  Scene::SetActive(&scene);
  GameObject* spawned = Object::Instantiate(Resources::Load<GameObject>("Prefabs/Spawned"));
  ASSERT_NE(spawned, nullptr);

  std::vector<std::string> all{"Settings/Held", "Prefabs/Holder", "Settings/ViaTemplate", "Prefabs/Unused",
                               "Settings/Orphan", "Settings/CycleA", "Settings/CycleB", "Settings/Game",
                               "Prefabs/Pickup", "Prefabs/Spawned", "Settings/Shared"};
  // Confirms that resources reached only through references, such as Orphan and CycleB, were
  // loaded as well. Without it, their absence later would prove nothing.
  for (const std::string& path : all) ASSERT_TRUE(Resources::IsLoaded(path)) << path;
  // Taken as a weak pointer so that watching the asset does not keep its life record in existence.
  std::weak_ptr<ObjectLife> orphan = Resources::Load("Settings/Orphan")->Life();

  Resources::UnloadUnusedAssets();
  std::vector<std::string> kept;
  for (const std::string& path : all)
    if (Resources::IsLoaded(path)) kept.push_back(path);
  // Held and Holder stay through the Refs above, ViaTemplate through Holder, and Shared through
  // the spawned copy. Game goes and takes Pickup with it, because its reference was the only one.
  // The self reference in Unused does not save that template.
  EXPECT_EQ(kept, (std::vector<std::string>{"Settings/Held", "Prefabs/Holder", "Settings/ViaTemplate", "Settings/Shared"}));
  EXPECT_FALSE(Alive(orphan));
  // Equal pointers show that the copy's asset stayed loaded throughout and was not read again as a
  // new object.
  EXPECT_EQ(spawned->GetComponent<ResTestPickup>()->settings.Get(), Resources::Load("Settings/Shared"));

  // Removes the only outside reference to Holder, so the next pass drops the template and, with
  // it, the asset that only it referred to.
  holder.Reset();
  Resources::UnloadUnusedAssets();
  EXPECT_FALSE(Resources::IsLoaded("Prefabs/Holder"));
  EXPECT_FALSE(Resources::IsLoaded("Settings/ViaTemplate"));
  EXPECT_TRUE(Resources::IsLoaded("Settings/Held"));
  EXPECT_TRUE(held);
}

TEST_F(ResourcesTest, ClearDropsEverything) {
  Ref<ResTestSettings> game = Resources::Load<ResTestSettings>("Settings/Game");
  Ref<GameObject> pickup = Resources::Load<GameObject>("Prefabs/Pickup");
  ASSERT_TRUE(game && pickup);
  Resources::Clear();
  EXPECT_FALSE(game);
  EXPECT_FALSE(pickup);
  EXPECT_FALSE(Resources::IsLoaded("Settings/Game"));
  // Clearing empties the cache but keeps the content root, so the same path loads again from its
  // file.
  EXPECT_NE(Resources::Load("Prefabs/Pickup"), nullptr);
}

// ---- Where content comes from -----------------------------------------------------------

TEST_F(ResourcesTest, ChangingTheContentRootDropsTheCache) {
  Ref<GameObject> first = Resources::Load<GameObject>("Prefabs/Pickup");
  ASSERT_TRUE(first);
  TestContent other;  // points the store at a second folder
  other.Resource("Prefabs/Pickup.prefab", R"({ "name": "Elsewhere" })");
  // Checked before anything is loaded from the new folder: the change of root itself drops the old
  // objects, not a later load.
  EXPECT_FALSE(first);
  auto* second = Resources::Load<GameObject>("Prefabs/Pickup");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Name(), "Elsewhere");
  EXPECT_EQ(Resources::ContentRoot(), other.Root());
  EXPECT_EQ(Resources::StreamingAssetsPath(), other.Root() / "StreamingAssets");
}

TEST(ResourcesRootTest, DefaultIsTheEnvironmentVariableThenTheBuildsContentFolder) {
  TestContent content;
  const char* previous = std::getenv("CROWDRUN_CONTENT");
  // Copied into a string because the pointer from getenv may become invalid once the environment
  // is changed below.
  std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;

  ::setenv("CROWDRUN_CONTENT", content.Root().c_str(), 1);
  // An empty path asks for the default root, and a set variable comes first.
  Resources::SetContentRoot({});
  EXPECT_EQ(Resources::ContentRoot(), content.Root());
  ::unsetenv("CROWDRUN_CONTENT");
  // Set again after the variable is removed, so that the default is worked out anew and falls back
  // to the build's folder.
  Resources::SetContentRoot({});
  EXPECT_EQ(Resources::ContentRoot(), std::filesystem::path(CROWDRUN_CONTENT_DIR));

  // Puts the variable back for later tests in the same process. If it was not set before, the
  // unsetenv above has already restored that state.
  if (saved) ::setenv("CROWDRUN_CONTENT", saved->c_str(), 1);
}

}  // namespace
