// Scene files: objects become roots of the live scene, references cross between roots, and
// Awake runs only once everything exists and every field is read.
#include "platform/resources/SceneLoader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "TestContent.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace {

using namespace engine;
using resources_test::TestContent;

// Shared by both test behaviours: an Awake stores the current value and then raises it, so
// awakeOrder 0 means the first to wake. It outlives a test, which is why the fixture's constructor
// sets it back to 0.
int g_awakeCounter = 0;

// The two behaviours hold references to one another, so one name has to be declared before its
// class is complete.
class SceneTestPlayer;

class SceneTestManager final : public Behaviour {
  ENGINE_TYPE(SceneTestManager)
 public:
  Ref<GameObject> audio;
  Ref<SceneTestPlayer> player;
  // Stays -1 until Awake runs, so a component that never woke can't be mistaken for the first one,
  // which gets 0.
  int awakeOrder = -1;
  // Filled in by Awake itself, because the state at that moment can't be checked once Load has
  // returned.
  bool sawPlayerReady = false;
  void Reflect(Visitor& v) override;
  void Awake() override;
};

class SceneTestPlayer final : public Behaviour {
  ENGINE_TYPE(SceneTestPlayer)
 public:
  Ref<SceneTestManager> manager;
  Ref<Transform> spawn;
  int awakeOrder = -1;
  void Reflect(Visitor& v) override {
    Behaviour::Reflect(v);
    v("_manager", manager);
    v("_spawn", spawn);
  }
  void Awake() override { awakeOrder = g_awakeCounter++; }
};

void SceneTestManager::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("_audio", audio);
  v("_player", player);
}

// Defined below SceneTestPlayer because it looks inside the player, which needs the complete
// class.
void SceneTestManager::Awake() {
  awakeOrder = g_awakeCounter++;
  // The player comes later in the file; it must exist with its fields read already.
  GameObject* found = GameObject::Find("Player");
  // The null checks come before the dereference. Comparing the player's own reference with this
  // shows that a later object's fields were resolved before the first Awake ran.
  sawPlayerReady = found && player.Get() && player->manager.Get() == this;
}

class SceneTestCoin final : public Component {
  ENGINE_TYPE(SceneTestCoin)
 public:
  int value = 0;
  // Set by the override in the scene file, where "." stands for the object the override is applied
  // to.
  Ref<GameObject> self;
  void Reflect(Visitor& v) override {
    v("_value", value);
    v("_self", self);
  }
};

// The order of the roots matters: one test compares the names in sequence and another takes Hidden
// as the last root. GameManager points forward to Player, and Player points both back to
// GameManager and forward to Spawn, so neither direction can be resolved by reading the file once
// from top to bottom. "GameManager/Audio" reaches a child by path.
const char* kMain = R"({ "objects": [
  { "name": "GameManager",
    "components": [ { "type": "SceneTestManager", "fields": { "_audio": "GameManager/Audio", "_player": "Player" } } ],
    "children": [ { "name": "Audio" } ] },
  { "name": "Player", "transform": { "position": [0, 0, 5] },
    "components": [ { "type": "SceneTestPlayer", "fields": { "_manager": "GameManager", "_spawn": "Spawn" } } ] },
  { "prefab": "Prefabs/Coin", "name": "Coin1",
    "overrides": [ { "type": "SceneTestCoin", "fields": { "_value": 5, "_self": "." } } ] },
  { "name": "Spawn" },
  { "name": "Hidden", "active": false, "components": [ { "type": "SceneTestPlayer" } ] }
] })";

class SceneLoaderTest : public ::testing::Test {
 protected:
  // The types are registered first because scene and prefab files name their components by string.
  // The coin prefab starts with value 1, so the 5 in the scene's override can be told apart from
  // it. Making the scene active lets the tests use GameObject::Find and GameObject::Create, which
  // take no scene argument.
  SceneLoaderTest() {
    TypeRegistry::AddComponent<SceneTestManager>("SceneTestManager");
    TypeRegistry::AddComponent<SceneTestPlayer>("SceneTestPlayer");
    TypeRegistry::AddComponent<SceneTestCoin>("SceneTestCoin");
    content.Resource("Prefabs/Coin.prefab", R"({ "components": [ { "type": "SceneTestCoin", "fields": { "_value": 1 } } ] })");
    content.Write("Scenes/Main.scene", kMain);
    Scene::SetActive(&scene);
    g_awakeCounter = 0;
  }
  // Declared before the scene, so it is destroyed after it: the content folder is still there
  // while the scene's objects go.
  TestContent content;
  Scene scene{"Main", true};
};

TEST_F(SceneLoaderTest, ObjectsBecomeRootsWithReferencesAcrossThem) {
  ASSERT_TRUE(SceneLoader::Load(scene, "Main"));
  EXPECT_TRUE(SceneLoader::LastErrors().empty()) << ::testing::PrintToString(SceneLoader::LastErrors());
  std::vector<std::string> names;
  for (GameObject* root : scene.Roots()) names.push_back(root->Name());
  // Compares the sequence as well as the names: roots keep the order of the file, and Audio is
  // missing because it is a child.
  EXPECT_EQ(names, (std::vector<std::string>{"GameManager", "Player", "Coin1", "Spawn", "Hidden"}));

  GameObject* managerObject = GameObject::Find("GameManager");
  GameObject* playerObject = GameObject::Find("Player");
  ASSERT_TRUE(managerObject && playerObject);
  auto* manager = managerObject->GetComponent<SceneTestManager>();
  auto* player = playerObject->GetComponent<SceneTestPlayer>();
  ASSERT_TRUE(manager && player);
  EXPECT_EQ(manager->audio.Get(), managerObject->transform()->Find("Audio")->gameObject());
  // The file names just the object "Player"; the declared type of the reference picks the
  // component on it. The same holds for the Transform reference to "Spawn" below.
  EXPECT_EQ(manager->player.Get(), player);
  EXPECT_EQ(player->manager.Get(), manager);
  EXPECT_EQ(player->spawn.Get(), GameObject::Find("Spawn")->transform());
  EXPECT_FLOAT_EQ(playerObject->transform()->Position().z, 5.f);
  EXPECT_EQ(playerObject->ResourcePath(), "");
}

// GameManager and Player stand first and second in the file and take 0 and 1 from the counter. The
// coin doesn't touch the counter, and Hidden is inactive, so the next free number is 2.
TEST_F(SceneLoaderTest, AwakeRunsAfterEveryObjectExistsInFileOrder) {
  ASSERT_TRUE(SceneLoader::Load(scene, "Main"));
  auto* manager = GameObject::Find("GameManager")->GetComponent<SceneTestManager>();
  auto* player = GameObject::Find("Player")->GetComponent<SceneTestPlayer>();
  EXPECT_TRUE(manager->IsAwake());
  EXPECT_TRUE(manager->sawPlayerReady);
  EXPECT_EQ(manager->awakeOrder, 0);
  EXPECT_EQ(player->awakeOrder, 1);
  // Inactive objects wait until they are switched on.
  GameObject* hidden = scene.Roots().back();
  auto* hiddenPlayer = hidden->GetComponent<SceneTestPlayer>();
  ASSERT_NE(hiddenPlayer, nullptr);
  EXPECT_FALSE(hiddenPlayer->IsAwake());
  // Awake runs inside this call, without a frame in between, and takes the 2 that is left after
  // the load.
  hidden->SetActive(true);
  EXPECT_TRUE(hiddenPlayer->IsAwake());
  EXPECT_EQ(hiddenPlayer->awakeOrder, 2);
}

TEST_F(SceneLoaderTest, NestedTemplatesInAScene) {
  ASSERT_TRUE(SceneLoader::Load(scene, "Main.scene"));  // the extension may be given
  GameObject* coin = GameObject::Find("Coin1");
  ASSERT_NE(coin, nullptr);
  auto* c = coin->GetComponent<SceneTestCoin>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->value, 5);
  EXPECT_EQ(c->self.Get(), coin);  // "." in an override is the instance
  EXPECT_TRUE(c->IsAwake());
  // The override must change the instance and leave the template alone: the coin in the scene has
  // 5 while the loaded prefab still has 1. The template also never wakes, although its instance
  // does.
  auto* original = Resources::Load<SceneTestCoin>("Prefabs/Coin");
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->value, 1);
  EXPECT_FALSE(original->IsAwake());
}

// An object without an "objects" key is a valid scene with no roots, so Load succeeds here, unlike
// with the unreadable files below.
TEST_F(SceneLoaderTest, EmptySceneLoadsNothing) {
  content.Write("Scenes/Empty.scene", "{}");
  EXPECT_TRUE(SceneLoader::Load(scene, "Empty"));
  EXPECT_EQ(scene.ObjectCount(), 0u);
  // The lifecycle is running again afterwards.
  auto* player = GameObject::Create("Late")->AddComponent<SceneTestPlayer>();
  // Adding a component to an active object wakes it at once. If Load left Awake held back after an
  // empty file, this would be false.
  EXPECT_TRUE(player->IsAwake());
}

struct UnreadableCase {
  const char* name;
  const char* scene;
  const char* text;  // null: no file
  // The expected start of the log text. Rows may stop before a part that varies, such as the JSON
  // parser's own message.
  const char* problem;
};

// The rows fail at different stages: no file, text that doesn't parse, JSON that parses but has a
// list at the top, and a name that is refused as such.
const UnreadableCase kUnreadable[] = {
    {"missing", "Nope", nullptr, "Can't load scene 'Nope': there is no "},
    {"bad JSON", "Broken", R"({ "objects": [ )", "Can't load scene 'Broken': Scenes/Broken.scene: bad JSON: "},
    {"list", "Broken", R"([ { "name": "A" } ])", "Can't load scene 'Broken': Scenes/Broken.scene: a scene must be a JSON object"},
    {"not a name", "../Main", nullptr, "Can't load scene '../Main': not a scene name"},
};

class UnreadableSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSceneTest, FailsWithALogLineAndAddsNothing) {
  const UnreadableCase& c = GetParam();
  // A row with null text writes nothing, so the load meets a missing file or a refused name.
  if (c.text) content.Write(std::string("Scenes/") + c.scene + ".scene", c.text);
  LogCapture log;
  EXPECT_FALSE(SceneLoader::Load(scene, c.scene));
  EXPECT_EQ(log.Count("Can't load scene"), 1) << log.Text();
  // With start position 0, rfind can match only at the beginning, so this is a "starts with" test:
  // 0 on a match, npos otherwise.
  EXPECT_EQ(log.Text().rfind(c.problem, 0), 0u) << log.Text();
  EXPECT_EQ(SceneLoader::LastErrors().size(), 1u);
  EXPECT_EQ(scene.ObjectCount(), 0u);
  // A failed load must also leave the lifecycle running, so a component added afterwards wakes at
  // once.
  auto* player = GameObject::Create("Late")->AddComponent<SceneTestPlayer>();
  EXPECT_TRUE(player->IsAwake());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSceneTest, ::testing::ValuesIn(kUnreadable),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) {
                           std::string name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "bad JSON" becomes "bad_JSON". Two rows must not end up
                           // with the same name.
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

TEST_F(SceneLoaderTest, BadEntriesAreReportedAndTheRestLoads) {
  content.Write("Scenes/Rough.scene", R"({ "objekts": [], "objects": [
    { "name": "A", "components": [ { "type": "SceneTestNope" }, { "type": "SceneTestPlayer" } ] },
    { "name": "B", "components": [ { "type": "SceneTestPlayer", "fields": { "_manager": "Nobody", "_spawn": "." } } ] },
    5
  ] })");
  LogCapture log;
  ASSERT_TRUE(SceneLoader::Load(scene, "Rough"));
  // The order shows two passes. The bad third entry, objects[2], is reported before B's references
  // although B stands earlier in the file, so references are resolved after the entries have been
  // read. In a plain object's fields "." is not a reference, unlike in an override.
  EXPECT_EQ(SceneLoader::LastErrors(),
            (std::vector<std::string>{"Scenes/Rough.scene: (scene): unknown key 'objekts'",
                                      "Scenes/Rough.scene: A: unknown component type 'SceneTestNope'",
                                      "Scenes/Rough.scene: objects[2]: expected an object",
                                      "Scenes/Rough.scene: B: SceneTestPlayer._manager: unresolved reference 'Nobody'",
                                      "Scenes/Rough.scene: B: SceneTestPlayer._spawn: unresolved reference '.'"}));
  EXPECT_EQ(log.Count("loading Scenes/Rough.scene:"), 1) << log.Text();
  ASSERT_NE(GameObject::Find("A"), nullptr);
  // The unknown type before it in A's list doesn't keep the next component from being added and
  // woken.
  EXPECT_TRUE(GameObject::Find("A")->GetComponent<SceneTestPlayer>()->IsAwake());
  ASSERT_NE(GameObject::Find("B"), nullptr);
  // A and B; the bare 5 adds no root.
  EXPECT_EQ(scene.Roots().size(), 2u);
}

TEST_F(SceneLoaderTest, ListsSceneNames) {
  content.Write("Scenes/Level.scene", "{}");
  content.Write("Scenes/readme.txt", "not a scene");
  // Level comes first although Main was written earlier, by the fixture. The text file is left
  // out, and names come without their extension.
  EXPECT_EQ(SceneLoader::AllSceneNames(), (std::vector<std::string>{"Level", "Main"}));
  EXPECT_EQ(SceneLoader::ScenePath("Level"), content.Root() / "Scenes" / "Level.scene");
}

}  // namespace
