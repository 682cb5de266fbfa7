// Templates read from content files: hierarchy, every kind of field, references, nested
// templates with overrides, the problems reported for bad entries, and what Instantiate
// makes of a loaded template.
#include "platform/resources/PrefabLoader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "TestContent.h"
#include "platform/resources/LayerMaskField.h"
#include "platform/resources/Layers.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace {
// The order gives the numbers 0, 1 and 2. The Runner document writes "_fallback" as 1 and expects
// Player, so moving an entry changes what the file means.
enum class PrefabTestTeam { None, Player, Enemy };
}
// Ties the texts used in content files to the values. It stands at file scope, which is why the
// unnamed namespace is closed before it and opened again after it.
ENGINE_ENUM_NAMES(PrefabTestTeam, {"None", PrefabTestTeam::None}, {"Player", PrefabTestTeam::Player},
                  {"Enemy", PrefabTestTeam::Enemy})

namespace {

using namespace engine;
using resources_test::TestContent;

// A plain record used as a list element. It has no base class and no registered name; its Reflect
// is all that reading it takes. A key left out keeps the default given here, as "wait" does in the
// second waypoint of the Runner document.
struct PrefabTestWaypoint {
  Vector3 position{0, 0, 0};
  float wait = 0;
  std::string tag;
  void Reflect(Visitor& v) {
    v("position", position);
    v("wait", wait);
    v("tag", tag);
  }
};

// The settings asset of these tests, loaded from Settings/Balance. Its type name also serves as a
// wrong entry in a "components" list, which must be reported.
class PrefabTestSettings final : public ScriptableObject {
  ENGINE_TYPE(PrefabTestSettings)
 public:
  int coins = 0;
  void Reflect(Visitor& v) override { v("coins", coins); }
};

// Carries a reference to a Transform, which shows where a path starts: at the root of the
// document, or at the nested instance when an override sets it.
class PrefabTestHat final : public Component {
  ENGINE_TYPE(PrefabTestHat)
 public:
  Color color;
  Ref<Transform> target;
  void Reflect(Visitor& v) override {
    // The keys in the files are these texts with the underscore, not the member names.
    v("_color", color);
    v("_target", target);
  }
};

// Refers to a GameObject where PrefabTestHat refers to a Transform, so both kinds of target are
// tried with the same path "Brim".
class PrefabTestTag final : public Component {
  ENGINE_TYPE(PrefabTestTag)
 public:
  Ref<GameObject> target;
  void Reflect(Visitor& v) override { v("_target", target); }
};

// One component with a field of each kind the loader has to read: numbers, text, enums, vectors,
// colours, lists, records and references. It also counts its hook calls, so the tests can tell a
// template, where no hook runs, from a copy.
class PrefabTestRunner final : public Behaviour {
  ENGINE_TYPE(PrefabTestRunner)
 public:
  float speed = 0;
  int lives = 0;
  bool boss = false;
  std::string title;
  PrefabTestTeam team = PrefabTestTeam::None;
  // Read from a number in the file, where team is read from a name.
  PrefabTestTeam fallback = PrefabTestTeam::None;
  Vector3 offset{0, 0, 0};
  Color tint;
  Color shade;
  std::vector<PrefabTestWaypoint> route;
  std::vector<int> counts;
  // The references below cover the ways to write one: "." for the root, a child path, a path to an
  // object that carries the wanted component, and "@" for a resource.
  Ref<GameObject> self;
  Ref<Transform> body;
  Ref<PrefabTestHat> hat;
  Ref<GameObject> last;
  Ref<GameObject> coin;
  Ref<PrefabTestSettings> settings;
  int mask = 0;

  // These are not passed to the visitor, so no content file can set them; they change through the
  // hooks alone.
  int awakes = 0, enables = 0, starts = 0;
  bool bodyKnownAtAwake = false;
  // Shared by all runners, so it also counts an Awake on an object that a test holds no pointer
  // to. It keeps its value from test to test and must be set to zero before it is used.
  static inline int totalAwakes = 0;

  void Reflect(Visitor& v) override {
    // Without this call the fields that the base class reflects would be left out.
    Behaviour::Reflect(v);
    v("_speed", speed);
    v("_lives", lives);
    v("_boss", boss);
    v("_title", title);
    v("_team", team);
    v("_fallback", fallback);
    v("_offset", offset);
    v("_tint", tint);
    v("_shade", shade);
    v("_route", route);
    v("_counts", counts);
    v("_self", self);
    v("_body", body);
    v("_hat", hat);
    v("_last", last);
    v("_coin", coin);
    v("_settings", settings);
    // The mask goes through a helper because a file may give it as a list of layer names; a plain
    // int field such as _lives takes a number.
    LayerMaskField::Reflect(v, "_mask", mask);
  }
  void Awake() override {
    ++awakes;
    ++totalAwakes;
    // Records whether the reference was already set when Awake ran, which a check after
    // Instantiate could no longer tell.
    bodyKnownAtAwake = body.Get() != nullptr;
  }
  void OnEnable() override { ++enables; }
  void Start() override { ++starts; }
};

// Layer indices differ from the game's so the test sees that the table is read.
const char* kLayers = R"({ "layers": [ { "index": 0, "name": "Default" }, { "index": 20, "name": "Character" },
                                       { "index": 21, "name": "Trigger" } ] })";

// A document that uses nearly all features at once. The rotation is given once as three angles in
// degrees and once as four numbers, the layer once by name and once by number. One child has
// neither name nor components, so the defaults show. "_last" names a child that comes later in the
// text, so references can't be resolved while the component is being read.
const char* kRunner = R"({
  // Comments are allowed in content files.
  "layer": "Character",
  "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
  "components": [
    { "type": "PrefabTestRunner", "fields": {
        "_speed": 3.5, "_lives": 3, "_boss": true, "_title": "Runner One",
        "_team": "Enemy", "_fallback": 1,
        "_offset": [0.5, 0, -1], "_tint": "#ff8000", "_shade": [0.25, 0.5, 0.75, 0.5],
        "_route": [ { "position": [0, 0, 10], "wait": 0.5, "tag": "start" }, { "position": [0, 0, 20], "tag": "end" } ],
        "_counts": [1, 2, 3],
        "_self": ".", "_body": "Body", "_hat": "Body/Hips", "_last": "Tail",
        "_coin": "@Prefabs/Coin", "_settings": "@Settings/Balance" } }
  ],
  "children": [
    { "name": "Body", "children": [
        { "name": "Hips", "components": [ { "type": "PrefabTestHat", "fields": { "_color": "#336699cc", "_target": "." } } ] } ] },
    { "active": false },
    { "name": "Tail", "layer": 5, "transform": { "rotation": [0, 0.7071068, 0, 0.7071068] } }
  ]
})";

// The base of the nesting tests. Its position, scale, colour and child all differ from the
// defaults, so a test can see which values came from this template and which were replaced.
const char* kHat = R"({
  "transform": { "position": [0, 5, 0], "scale": [2, 2, 2] },
  "components": [ { "type": "PrefabTestHat", "fields": { "_color": "#ff0000", "_target": "Brim" } } ],
  "children": [ { "name": "Brim" } ]
})";

// There are two objects called Brim here, one of the outfit and one inside each hat. The override
// and the added component both write "Brim", and they must reach different objects. The second hat
// is nested without changes, to show that the changes to the first do not leak into it.
const char* kOutfit = R"({
  "children": [
    { "name": "Brim" },
    { "prefab": "Characters/Hat", "name": "TopHat", "layer": "Trigger", "active": false,
      "transform": { "position": [0, 1.8, 0] },
      "overrides": [ { "path": ".", "type": "PrefabTestHat", "fields": { "_color": "#00ff00", "_target": "Brim" } } ],
      "components": [ { "type": "PrefabTestTag", "fields": { "_target": "Brim" } } ],
      "children": [ { "name": "Extra" } ] },
    { "prefab": "Characters/Hat" }
  ]
})";

class PrefabTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the content folder and the scene are ready.
  // Types are registered by the same names the documents use, since a "type" entry is looked up by
  // its text.
  PrefabTest() {
    TypeRegistry::AddAsset<PrefabTestSettings>("PrefabTestSettings");
    TypeRegistry::AddComponent<PrefabTestHat>("PrefabTestHat");
    TypeRegistry::AddComponent<PrefabTestTag>("PrefabTestTag");
    TypeRegistry::AddComponent<PrefabTestRunner>("PrefabTestRunner");
    content.Write("ProjectSettings/layers.json", kLayers);
    content.Resource("Prefabs/Runner.prefab", kRunner);
    // The component has no "fields" key, which is allowed and leaves its defaults.
    content.Resource("Prefabs/Coin.prefab", R"({ "components": [ { "type": "PrefabTestTag" } ] })");
    content.Resource("Settings/Balance.asset", R"({ "type": "PrefabTestSettings", "fields": { "coins": 5 } })");
    content.Resource("Characters/Hat.prefab", kHat);
    content.Resource("Characters/Outfit.prefab", kOutfit);
    // Copies made by Instantiate go into the active scene, so the tests need one of their own.
    Scene::SetActive(&live);
  }

  // Loads a template and expects no problems. A missing file is not counted as a problem and gives
  // null with an empty list, so callers still have to check the pointer.
  GameObject* LoadClean(const std::string& path) {
    GameObject* go = Resources::Load<GameObject>(path);
    EXPECT_TRUE(Resources::LastErrors().empty()) << ::testing::PrintToString(Resources::LastErrors());
    return go;
  }

  TestContent content;
  // Stands apart from the scene that holds the templates. Loading must not add objects to it.
  Scene live{"Live", true};
};

// The tolerance is smaller than one step of a colour byte, 1/255 or about 0.004, so neighbouring
// values are still told apart.
void ExpectColor(const Color& actual, float r, float g, float b, float a) {
  EXPECT_NEAR(actual.r, r, 1e-3f);
  EXPECT_NEAR(actual.g, g, 1e-3f);
  EXPECT_NEAR(actual.b, b, 1e-3f);
  EXPECT_NEAR(actual.a, a, 1e-3f);
}

// Allows for rounding when floats are read or composed; tests that expect exact values compare the
// vectors directly.
void ExpectVector(const Vector3& actual, float x, float y, float z) {
  EXPECT_NEAR(actual.x, x, 1e-5f);
  EXPECT_NEAR(actual.y, y, 1e-5f);
  EXPECT_NEAR(actual.z, z, 1e-5f);
}

// ---- Structure and values ---------------------------------------------------------------

TEST_F(PrefabTest, BuildsTheHierarchyInAnInertSceneOfItsOwn) {
  GameObject* root = LoadClean("Prefabs/Runner");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Runner");  // the file name, as the document names no root
  EXPECT_EQ(root->ResourcePath(), "Prefabs/Runner");
  // The document says "Character", and the layer file of the fixture puts that name on 20.
  EXPECT_EQ(root->Layer(), 20);
  ExpectVector(root->transform()->LocalPosition(), 1, 2, 3);
  ExpectVector(root->transform()->LocalScale(), 2, 2, 2);
  Quaternion expected = math::Euler(0, 90, 0);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(root->transform()->LocalRotation(), expected)), 1.f, 1e-5f);

  // Must hold before the children are fetched by index below.
  ASSERT_EQ(root->transform()->ChildCount(), 3);
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->Name(), "Body");
  GameObject* unnamed = root->transform()->GetChild(1)->gameObject();
  // The child without a "name" key gets this default.
  EXPECT_EQ(unnamed->Name(), "GameObject");
  EXPECT_FALSE(unnamed->ActiveSelf());
  GameObject* tail = root->transform()->GetChild(2)->gameObject();
  EXPECT_EQ(tail->Layer(), 5);
  // A rotation of four numbers is a quaternion [x, y, z, w].
  EXPECT_NEAR(std::abs(glm::dot(tail->transform()->LocalRotation(), math::Euler(0, 90, 0))), 1.f, 1e-5f);
  Transform* hips = root->transform()->Find("Body/Hips");
  ASSERT_NE(hips, nullptr);
  EXPECT_NE(hips->gameObject()->GetComponent<PrefabTestHat>(), nullptr);
  // The resource path marks the root of a loaded template, not the objects below it.
  EXPECT_EQ(hips->gameObject()->ResourcePath(), "");

  ASSERT_NE(root->GetScene(), nullptr);
  // A template sits in a scene that is not live, so its hooks stay silent and GameObject::Find
  // does not see it. Finding "Runner" or "Body" here would mean that templates mix with the
  // objects of the game.
  EXPECT_FALSE(root->GetScene()->IsLive());
  EXPECT_NE(root->GetScene(), &live);
  EXPECT_EQ(GameObject::Find("Runner"), nullptr);
  EXPECT_EQ(GameObject::Find("Body"), nullptr);
  EXPECT_EQ(Resources::Load("Prefabs/Runner"), root);  // cached
}

TEST_F(PrefabTest, ReadsFieldsOfEveryKind) {
  GameObject* root = LoadClean("Prefabs/Runner");
  ASSERT_NE(root, nullptr);
  auto* r = root->GetComponent<PrefabTestRunner>();
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->speed, 3.5f);
  EXPECT_EQ(r->lives, 3);
  EXPECT_TRUE(r->boss);
  EXPECT_EQ(r->title, "Runner One");
  EXPECT_EQ(r->team, PrefabTestTeam::Enemy);
  // Written as the number 1 in the file.
  EXPECT_EQ(r->fallback, PrefabTestTeam::Player);
  ExpectVector(r->offset, 0.5f, 0, -1);
  // Each pair of hex digits is one byte over 255: ff gives 1, 80 gives 128/255 and 00 gives 0. Six
  // digits name no alpha, which is then 1.
  ExpectColor(r->tint, 1, 128 / 255.f, 0, 1);
  ExpectColor(r->shade, 0.25f, 0.5f, 0.75f, 0.5f);
  ASSERT_EQ(r->route.size(), 2u);
  ExpectVector(r->route[0].position, 0, 0, 10);
  EXPECT_FLOAT_EQ(r->route[0].wait, 0.5f);
  EXPECT_EQ(r->route[0].tag, "start");
  ExpectVector(r->route[1].position, 0, 0, 20);
  // The second waypoint has no "wait" key.
  EXPECT_FLOAT_EQ(r->route[1].wait, 0.f);
  EXPECT_EQ(r->route[1].tag, "end");
  EXPECT_EQ(r->counts, (std::vector<int>{1, 2, 3}));
  // Eight digits carry the alpha in the last pair: cc is 204/255, or 0.8.
  ExpectColor(root->transform()->Find("Body/Hips")->gameObject()->GetComponent<PrefabTestHat>()->color, 0x33 / 255.f,
              0x66 / 255.f, 0x99 / 255.f, 0xcc / 255.f);
}

TEST_F(PrefabTest, ResolvesReferencesToObjectsTransformsComponentsAndResources) {
  GameObject* root = LoadClean("Prefabs/Runner");
  ASSERT_NE(root, nullptr);
  auto* r = root->GetComponent<PrefabTestRunner>();
  Transform* hips = root->transform()->Find("Body/Hips");
  // The type of the field decides what a path yields. For a GameObject it is the object found, for
  // a Transform the transform of that object, and for a component type the component on it.
  EXPECT_EQ(r->self.Get(), root);
  EXPECT_EQ(r->body.Get(), root->transform()->Find("Body"));
  EXPECT_EQ(r->hat.Get(), hips->gameObject()->GetComponent<PrefabTestHat>());
  // Declared after the component that refers to it.
  EXPECT_EQ(r->last.Get(), root->transform()->Find("Tail")->gameObject());
  // A child's reference starts at the document's root too.
  EXPECT_EQ(hips->gameObject()->GetComponent<PrefabTestHat>()->target.Get(), root->transform());

  GameObject* coin = Resources::Load<GameObject>("Prefabs/Coin");
  ASSERT_NE(coin, nullptr);
  // The reference was resolved while Runner was loading. This later load must give the same
  // object, which shows that both go through one cache.
  EXPECT_EQ(r->coin.Get(), coin);
  // Settings assets are loaded by their own type and referred to with "@" like templates.
  auto* settings = Resources::Load<PrefabTestSettings>("Settings/Balance");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(r->settings.Get(), settings);
  EXPECT_EQ(settings->coins, 5);
}

// ---- Nested templates -------------------------------------------------------------------

TEST_F(PrefabTest, NestedTemplateTakesReplacementsOverridesAndAdditions) {
  GameObject* outfit = LoadClean("Characters/Outfit");
  ASSERT_NE(outfit, nullptr);
  GameObject* hatTemplate = Resources::Load<GameObject>("Characters/Hat");
  ASSERT_NE(hatTemplate, nullptr);

  Transform* top = outfit->transform()->Find("TopHat");
  ASSERT_NE(top, nullptr);
  GameObject* instance = top->gameObject();
  // Nesting makes a copy. If the template itself were placed in the outfit, the changes below
  // would alter it for other users too.
  EXPECT_NE(instance, hatTemplate);
  // "Trigger" has index 21 in the layer file of the fixture.
  EXPECT_EQ(instance->Layer(), 21);
  EXPECT_FALSE(instance->ActiveSelf());
  // The path belongs to the loaded file, so a nested copy has none.
  EXPECT_EQ(instance->ResourcePath(), "");
  // Only the position was replaced; the scale comes from the template.
  ExpectVector(top->LocalPosition(), 0, 1.8f, 0);
  ExpectVector(top->LocalScale(), 2, 2, 2);

  auto* hat = instance->GetComponent<PrefabTestHat>();
  ASSERT_NE(hat, nullptr);
  // The override wrote #00ff00 over the red of the template.
  ExpectColor(hat->color, 0, 1, 0, 1);
  // Override paths start at the instance: its own Brim, not the outfit's.
  ASSERT_NE(top->Find("Brim"), nullptr);
  EXPECT_EQ(hat->target.Get(), top->Find("Brim"));
  // Components added beside the template name paths from the outfit's root.
  auto* tag = instance->GetComponent<PrefabTestTag>();
  ASSERT_NE(tag, nullptr);
  // The outfit's own Brim, found from the outfit's root, although the component sits on the nested
  // hat.
  EXPECT_EQ(tag->target.Get(), outfit->transform()->Find("Brim")->gameObject());
  ASSERT_NE(top->Find("Extra"), nullptr);
  // The Brim that came with the template and the Extra added beside it: listed children are added,
  // they do not replace.
  EXPECT_EQ(top->ChildCount(), 2);

  // The second instance has the template's own name and values.
  Transform* plain = outfit->transform()->GetChild(2);
  EXPECT_EQ(plain->gameObject()->Name(), "Hat");
  ExpectVector(plain->LocalPosition(), 0, 5, 0);
  auto* plainHat = plain->gameObject()->GetComponent<PrefabTestHat>();
  ASSERT_NE(plainHat, nullptr);
  ExpectColor(plainHat->color, 1, 0, 0, 1);
  // The reference set inside the template moved along with the copy and points to the copy's own
  // Brim.
  EXPECT_EQ(plainHat->target.Get(), plain->Find("Brim"));

  // The template itself is untouched.
  auto* original = hatTemplate->GetComponent<PrefabTestHat>();
  // Checked last, after both instances exist, so a change that reached back through a copy would
  // show here.
  ExpectColor(original->color, 1, 0, 0, 1);
  EXPECT_EQ(original->target.Get(), hatTemplate->transform()->Find("Brim"));
  EXPECT_EQ(hatTemplate->transform()->ChildCount(), 1);
}

// Checks the mask in both directions: names and numbers from a file into bits, and bits back into
// names.
TEST_F(PrefabTest, LayerMasksAreWrittenByLayerNames) {
  // The test table puts Character on 20 and Trigger on 21; numbers still read as masks.
  const std::vector<std::pair<std::string, int>> cases = {
      {R"(["Character"])", 1 << 20}, {R"(["Character", "Trigger"])", (1 << 20) | (1 << 21)},
      {R"(["Default", "Trigger", "Default"])", 1 | (1 << 21)}, {"[]", 0}, {"1024", 1024},
      {"4294967295", -1}};
  // A name given twice sets its bit once, an empty list gives 0, and 4294967295 has all 32 bits
  // set, which as an int is -1.
  for (const auto& [mask, expected] : cases) {
    SCOPED_TRACE(mask);
    // Each round writes the same path again. Without this the cached template of the round before
    // would be returned and the new text never read.
    Resources::Clear();
    content.Resource("Prefabs/Masked.prefab",
                     R"({ "components": [ { "type": "PrefabTestRunner", "fields": { "_mask": )" + mask + " } } ] }");
    GameObject* go = LoadClean("Prefabs/Masked");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<PrefabTestRunner>()->mask, expected);
  }
  std::vector<std::string> names;
  EXPECT_TRUE(LayerMaskField::ToNames((1 << 20) | 1, names));
  // The names come back in order of their index: bit 0 first, then bit 20.
  EXPECT_EQ(names, (std::vector<std::string>{"Default", "Character"}));
  // A mask with an unnamed layer can't be written as names, so the answer is false and the caller
  // has to keep the number.
  EXPECT_FALSE(LayerMaskField::ToNames(1 << 3, names)) << "layer 3 has no name";
}

TEST_F(PrefabTest, FormationPlacesItsMembersInAGridAfterTheListedChildren) {
  // Columns are centred on the origin and rows run on from it. With two columns 1.5 apart the x
  // values are 10 - 0.75 = 9.25 and 10 + 0.75 = 10.75. Rows are 2 apart, so z is 5, 7 and 9. The
  // fifth member is alone in its row and still takes the first column, so a row that is not full
  // is not centred again.
  content.Resource("Parts/Squad.prefab", R"({
    "children": [ { "name": "Flag" } ],
    "formation": { "count": 5, "columns": 2, "spacing": [1.5, 2], "origin": [10, 1, 5],
                   "member": { "prefab": "Characters/Hat", "transform": { "rotation": [0, 90, 0] },
                               "overrides": [ { "type": "PrefabTestHat", "fields": { "_color": "#00ff00" } } ] } }
  })");
  GameObject* squad = LoadClean("Parts/Squad");
  ASSERT_NE(squad, nullptr);
  // Members are named after the nested template with a number from zero, and they follow the
  // children that are listed, here the Flag. The height 1 comes from the origin and replaces the 5
  // of the hat template.
  const std::vector<std::pair<std::string, Vector3>> expected = {
      {"Flag", {0, 0, 0}},    {"Hat0", {9.25f, 1, 5}}, {"Hat1", {10.75f, 1, 5}}, {"Hat2", {9.25f, 1, 7}},
      {"Hat3", {10.75f, 1, 7}}, {"Hat4", {9.25f, 1, 9}}};
  auto children = squad->transform()->Children();
  // The loop indexes both lists together, so their sizes must agree first.
  ASSERT_EQ(children.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(children[i]->gameObject()->Name(), expected[i].first);
    // Compared exactly, as these quarters have an exact value in a float.
    EXPECT_EQ(children[i]->LocalPosition(), expected[i].second);
    // The Flag is no member of the formation and has no hat to look at.
    if (i == 0) continue;
    // The member's own transform keys and overrides reach every copy.
    ExpectVector(math::EulerAngles(children[i]->LocalRotation()), 0, 90, 0);
    // The member gives no scale, so this one is the template's.
    EXPECT_EQ(children[i]->LocalScale(), Vector3(2, 2, 2));
    ExpectColor(children[i]->gameObject()->GetComponent<PrefabTestHat>()->color, 0, 1, 0, 1);
  }
}

TEST_F(PrefabTest, OverrideMovesAnObjectInsideTheInstance) {
  // The second override has no "path" and so applies to the root of the instance. It also shows
  // that one entry may change the transform and a component together.
  content.Resource("Characters/Tall.prefab", R"({ "prefab": "Characters/Hat",
    "overrides": [ { "path": "Brim", "transform": { "position": [0, 3, 0] } },
                   { "transform": { "scale": [4, 4, 4] }, "type": "PrefabTestHat", "fields": { "_color": "#0000ff" } } ] })");
  GameObject* tall = LoadClean("Characters/Tall");
  ASSERT_NE(tall, nullptr);
  // Only the keys given change: the root keeps the template's position.
  EXPECT_EQ(tall->transform()->LocalPosition(), Vector3(0, 5, 0));
  EXPECT_EQ(tall->transform()->LocalScale(), Vector3(4, 4, 4));
  // Brim had no transform in the template; the override reached it by its path inside the
  // instance.
  EXPECT_EQ(tall->transform()->Find("Brim")->LocalPosition(), Vector3(0, 3, 0));
  ExpectColor(tall->GetComponent<PrefabTestHat>()->color, 0, 0, 1, 1);
}

TEST_F(PrefabTest, TemplateWhoseRootIsAnInstanceIsAVariant) {
  // Here "prefab" stands at the top of the document, so the root of this file is itself the nested
  // copy, with a new name, changes and a further child.
  content.Resource("Characters/BigHat.prefab", R"({ "prefab": "Characters/Hat", "name": "BigHat",
      "transform": { "scale": [3, 3, 3] },
      "overrides": [ { "type": "PrefabTestHat", "fields": { "_color": "#0000ff" } } ],
      "children": [ { "name": "Pompom", "components": [ { "type": "PrefabTestTag", "fields": { "_target": "Brim" } } ] } ] })");
  GameObject* big = LoadClean("Characters/BigHat");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Name(), "BigHat");
  // As the root of a loaded file the object carries the path of this file, not the path of the
  // template it was made from.
  EXPECT_EQ(big->ResourcePath(), "Characters/BigHat");
  EXPECT_EQ(big->transform()->Parent(), nullptr);
  ExpectVector(big->transform()->LocalScale(), 3, 3, 3);
  // The document gives a scale and no position, so the position is still the template's.
  ExpectVector(big->transform()->LocalPosition(), 0, 5, 0);
  auto* hat = big->GetComponent<PrefabTestHat>();
  ASSERT_NE(hat, nullptr);
  ExpectColor(hat->color, 0, 0, 1, 1);
  EXPECT_EQ(hat->target.Get(), big->transform()->Find("Brim"));
  Transform* pompom = big->transform()->Find("Pompom");
  ASSERT_NE(pompom, nullptr);
  // Paths of added objects start at the document's root. That root is the instance here, so a Brim
  // that this text never lists can still be named.
  EXPECT_EQ(pompom->gameObject()->GetComponent<PrefabTestTag>()->target.Get(), big->transform()->Find("Brim")->gameObject());
}

TEST_F(PrefabTest, OverridePathsMayClimbOutOfTheInstance) {
  // The override path starts at the Hat instance. ".." leads to its parent, the root, and from
  // there Sibling can be found. Writing "Sibling" without ".." would be looked up inside the hat
  // and fail, as the problem table shows for "Body".
  content.Resource("Prefabs/Up.prefab", R"({ "children": [ { "name": "Sibling" },
      { "prefab": "Characters/Hat", "overrides": [ { "type": "PrefabTestHat", "fields": { "_target": "../Sibling" } } ] } ] })");
  GameObject* up = LoadClean("Prefabs/Up");
  ASSERT_NE(up, nullptr);
  Transform* hat = up->transform()->Find("Hat");
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->gameObject()->GetComponent<PrefabTestHat>()->target.Get(), up->transform()->Find("Sibling"));
}

TEST_F(PrefabTest, TemplateThatIncludesItselfIsReportedNotFollowed) {
  // One file that nests itself and two files that nest each other: the check has to follow the
  // whole chain, not just compare a template with its parent.
  content.Resource("Loop/Self.prefab", R"({ "children": [ { "prefab": "Loop/Self", "name": "Again" } ] })");
  content.Resource("Loop/A.prefab", R"({ "children": [ { "prefab": "Loop/B" } ] })");
  content.Resource("Loop/B.prefab", R"({ "children": [ { "prefab": "Loop/A" } ] })");

  // Loaded directly, not with LoadClean, because an error is expected.
  GameObject* self = Resources::Load<GameObject>("Loop/Self");
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(Resources::LastErrors(),
            (std::vector<std::string>{
                "Resources/Loop/Self.prefab: Self/Again: template 'Loop/Self' includes itself (Loop/Self -> Loop/Self)"}));
  // The object at the place of the refused instance is still made, but stays empty. Its siblings
  // and the rest of the file are not lost.
  ASSERT_NE(self->transform()->Find("Again"), nullptr);
  EXPECT_EQ(self->transform()->Find("Again")->ChildCount(), 0);

  GameObject* a = Resources::Load<GameObject>("Loop/A");
  ASSERT_NE(a, nullptr);
  // The error is reported for Loop/B, although Loop/A was asked for, since B holds the entry that
  // closes the loop. The chain in brackets starts at the file that was loaded first.
  EXPECT_EQ(Resources::LastErrors(),
            (std::vector<std::string>{
                "Resources/Loop/B.prefab: B/A: template 'Loop/A' includes itself (Loop/A -> Loop/B -> Loop/A)"}));
  Transform* b = a->transform()->Find("B");
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->Find("A"), nullptr);
  EXPECT_EQ(b->Find("A")->ChildCount(), 0);
}

// The depth comes from the data, so the builder must stop at a limit of its own and not rely on
// the stack lasting.
TEST_F(PrefabTest, ChildrenNestedBeyondTheLimitAreOneErrorNotACrash) {
  // 13,000 levels once ran the builder off the stack.
  const int levels = 13000;
  std::string text;
  // Opens one object and one list of children per level; the second loop closes them again around
  // the innermost "{}".
  for (int i = 0; i < levels; ++i) text += R"({ "name": "L", "children": [ )";
  text += "{}";
  for (int i = 0; i < levels; ++i) text += " ] }";
  content.Resource("Deep/Tower.prefab", text);

  GameObject* tower = Resources::Load<GameObject>("Deep/Tower");
  ASSERT_NE(tower, nullptr);
  // One error for the whole file, not one for each level past the limit.
  ASSERT_EQ(Resources::LastErrors().size(), 1u);
  const std::string& error = Resources::LastErrors()[0];
  // With a start position of 0, rfind looks at the beginning alone, so this asks whether the text
  // starts with the prefix. The message holds a path thousands of names long, hence the cut when
  // it is printed.
  EXPECT_EQ(error.rfind("Resources/Deep/Tower.prefab: ", 0), 0u) << error.substr(0, 200);
  EXPECT_NE(error.find("children nest deeper than " + std::to_string(engine::PrefabLoader::MaxDepth) + " levels"),
            std::string::npos)
      << error.substr(error.size() - 200);
  // Everything up to the limit is built.
  int depth = 0;
  // Goes down through the first child and counts the steps. The root is not counted, so the result
  // is the number of levels of children.
  for (Transform* t = tower->transform(); t->ChildCount() > 0; t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, engine::PrefabLoader::MaxDepth);
}

// A level of thousands of runners: nested templates count with every object they bring.
TEST_F(PrefabTest, AFileBuildingMoreThanTheObjectLimitStopsThereWithOneError) {
  // A root and eight bones make nine objects, while a level that nests this file spends a single
  // member on them.
  content.Resource("Crowd/Runner.prefab", R"({ "formation": { "count": 8, "member": { "name": "Bone" } } })");
  // 5000 runners of nine objects and the root make 45001, more than the limit of 40000. The 4000
  // runners of Crowd/Fits make 36001 and load without a problem.
  const long long runners = 5000;  // nine objects each
  content.Resource("Crowd/Huge.prefab", R"({ "formation": { "count": )" + std::to_string(runners) +
                                            R"(, "columns": 100, "member": { "prefab": "Crowd/Runner" } } })");
  content.Resource("Crowd/Fits.prefab", R"({ "formation": { "count": 4000, "columns": 100, "member": { "prefab": "Crowd/Runner" } } })");

  GameObject* huge = Resources::Load<GameObject>("Crowd/Huge");
  ASSERT_NE(huge, nullptr);
  // The loader stops at the first object too many, so the members that are left out add no errors
  // of their own.
  ASSERT_EQ(Resources::LastErrors().size(), 1u);
  EXPECT_NE(Resources::LastErrors()[0].find("Resources/Crowd/Huge.prefab: "), std::string::npos);
  EXPECT_NE(Resources::LastErrors()[0].find("builds more than 40000 objects"), std::string::npos)
      << Resources::LastErrors()[0];
  // The root and as many whole runners as fit.
  EXPECT_EQ(huge->transform()->ChildCount(), (engine::PrefabLoader::MaxObjects - 1 + 8) / 9);

  GameObject* fits = LoadClean("Crowd/Fits");
  ASSERT_NE(fits, nullptr);
  EXPECT_EQ(fits->transform()->ChildCount(), 4000);
}

TEST_F(PrefabTest, FieldReferencesBetweenTemplatesMayGoBothWays) {
  // Only nested instances must not loop; a field naming a template is just a reference.
  content.Resource("Pair/P.prefab", R"({ "components": [ { "type": "PrefabTestRunner", "fields": { "_coin": "@Pair/Q" } } ] })");
  content.Resource("Pair/Q.prefab", R"({ "components": [ { "type": "PrefabTestRunner", "fields": { "_coin": "@Pair/P" } } ] })");
  content.Resource("Pair/Me.prefab", R"({ "components": [ { "type": "PrefabTestRunner", "fields": { "_coin": "@Pair/Me" } } ] })");
  GameObject* p = LoadClean("Pair/P");
  ASSERT_NE(p, nullptr);
  // P has already brought Q in, so this gives the object that P refers to.
  GameObject* q = Resources::Load<GameObject>("Pair/Q");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(p->GetComponent<PrefabTestRunner>()->coin.Get(), q);
  EXPECT_EQ(q->GetComponent<PrefabTestRunner>()->coin.Get(), p);
  GameObject* me = LoadClean("Pair/Me");
  ASSERT_NE(me, nullptr);
  // The same object and not a second copy of it.
  EXPECT_EQ(me->GetComponent<PrefabTestRunner>()->coin.Get(), me);
}

// ---- Problems ---------------------------------------------------------------------------

struct ProblemCase {
  // Turned into the test name further down, so it must stay different from the others.
  const char* name;
  const char* body;     // the "Body" child of Prefabs/Bad; its runner always has "_lives": 3
  const char* problem;  // the one error expected, after "Resources/Prefabs/Bad.prefab: "
};

// Each body has one fault and a healthy runner next to it. The part before the colon is the path
// of the object from the root, for example Bad/Body/X for a child of Body. Components, fields and
// overrides are then named as closely as possible. A new case should keep to a single fault, since
// the test compares the complete list of errors.
const ProblemCase kProblems[] = {
    {"unknown field", R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_sped":1}}]})",
     "Bad/Body: PrefabTestRunner: unknown field '_sped'"},
    {"unknown component type",
     R"({"name":"Body","components":[{"type":"PrefabTestNope"},{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: unknown component type 'PrefabTestNope'"},
    {"component without type",
     R"({"name":"Body","components":[{"fields":{}},{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: components[0]: a component needs a \"type\""},
    {"settings type as component",
     R"({"name":"Body","components":[{"type":"PrefabTestSettings"},{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: 'PrefabTestSettings' is a settings asset type, not a component"},
    {"transform as component",
     R"({"name":"Body","components":[{"type":"Transform"},{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: the transform is set with the \"transform\" key, not as a component"},
    {"unknown component key",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","feilds":{},"fields":{"_lives":3}}]})",
     "Bad/Body: PrefabTestRunner: unknown key 'feilds'"},
    {"unresolved child path",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_body":"Missing/Child"}}]})",
     "Bad/Body: PrefabTestRunner._body: unresolved reference 'Missing/Child'"},
    {"unresolved resource",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_coin":"@Prefabs/Nope"}}]})",
     "Bad/Body: PrefabTestRunner._coin: unresolved reference '@Prefabs/Nope'"},
    {"reference that is not a string",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_self":7}}]})",
     "Bad/Body: PrefabTestRunner._self: a reference must be a string: 7"},
    {"reference of the wrong kind",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_hat":"."}}]})",
     "Bad/Body: PrefabTestRunner._hat: reference \".\" is not a PrefabTestHat"},
    {"number as text",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_speed":"fast"}}]})",
     "Bad/Body: PrefabTestRunner._speed: expected a number"},
    {"unknown enum name",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_team":"Martians"}}]})",
     "Bad/Body: PrefabTestRunner._team: unknown enum value 'Martians'"},
    {"bad colour",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_tint":"#12"}}]})",
     "Bad/Body: PrefabTestRunner._tint: expected a colour [r, g, b, a] or \"#RRGGBB\""},
    {"unknown field in a record",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_route":[{"speed":2}]}}]})",
     "Bad/Body: PrefabTestRunner._route: unknown field 'speed'"},
    {"unknown layer", R"({"name":"Body","layer":"Lava","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: unknown layer 'Lava'"},
    {"layer out of range", R"({"name":"Body","layer":40,"components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: \"layer\" must be a layer name or a number 0..31"},
    {"unknown object key",
     R"({"name":"Body","compnents":[],"components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: unknown key 'compnents'"},
    {"active as text", R"({"name":"Body","active":"yes","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: \"active\" must be true or false"},
    {"short position",
     R"({"name":"Body","transform":{"position":[1,2]},"components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: transform.position: expected a vector of 3"},
    {"unknown transform key",
     R"({"name":"Body","transform":{"pos":[1,2,3]},"components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: transform: unknown field 'pos'"},
    {"missing nested template",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}],"children":[{"prefab":"Nope/Thing","name":"X"}]})",
     "Bad/Body/X: can't find template 'Nope/Thing'"},
    {"settings asset as nested template",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}],"children":[{"prefab":"Settings/Balance"}]})",
     "Bad/Body/Balance: 'Settings/Balance' is a settings asset, not a template"},
    {"override of a missing object",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}],
         "children":[{"prefab":"Characters/Hat","overrides":[{"path":"Nope","type":"PrefabTestHat","fields":{}}]}]})",
     "Bad/Body/Hat (override): no object 'Nope' in the nested template"},
    {"override of a missing component",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}],
         "children":[{"prefab":"Characters/Hat","overrides":[{"type":"PrefabTestRunner","fields":{}}]}]})",
     "Bad/Body/Hat (override): no PrefabTestRunner component to override"},
    {"override path outside the instance",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}],
         "children":[{"prefab":"Characters/Hat","overrides":[{"type":"PrefabTestHat","fields":{"_target":"Body"}}]}]})",
     "Bad/Body/Hat: PrefabTestHat (override)._target: unresolved reference 'Body'"},
    {"unknown layer in a mask",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_mask":["Character","Lava"]}}]})",
     "Bad/Body: PrefabTestRunner._mask: unknown layer 'Lava'"},
    {"mask of something else than names",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3,"_mask":[20]}}]})",
     "Bad/Body: PrefabTestRunner._mask: expected a list of layer names, not 20"},
    {"formation without a count",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}],"formation":{"member":{}}})",
     "Bad/Body: formation: a formation needs a \"count\""},
    {"formation with no columns",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}],"formation":{"count":2,"columns":0,"member":{}}})",
     "Bad/Body: formation: \"columns\" must be a whole number from 1 to 10000"},
    {"formation member with a position",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}],
         "formation":{"count":2,"member":{"transform":{"position":[1,0,0]}}}})",
     "Bad/Body: formation: the formation places its members: give \"origin\" instead of a member position"},
    {"formation with a bad spacing",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}],"formation":{"count":2,"spacing":[1],"member":{}}})",
     "Bad/Body: formation: \"spacing\" must be a number or [across, along]"},
    {"override with neither component nor transform",
     R"({"name":"Body","components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}],
         "children":[{"prefab":"Characters/Hat","overrides":[{"path":"Brim"}]}]})",
     "Bad/Body/Hat (override): an override needs a component \"type\" or a \"transform\""},
    {"overrides without a template",
     R"({"name":"Body","overrides":[],"components":[{"type":"PrefabTestRunner","fields":{"_lives":3}}]})",
     "Bad/Body: \"overrides\" only apply to a nested template (\"prefab\")"},
};

// Takes the templates and types from PrefabTest and adds the parameter.
class PrefabProblemTest : public PrefabTest, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(PrefabProblemTest, IsReportedWithFileAndPlaceAndTheRestStillLoads) {
  const ProblemCase& c = GetParam();
  // The body becomes the one child of an otherwise empty root, so the paths in the messages start
  // with Bad/Body.
  content.Resource("Prefabs/Bad.prefab", std::string(R"({ "children": [ )") + c.body + " ] }");
  LogCapture log;
  GameObject* bad = Resources::Load<GameObject>("Prefabs/Bad");
  ASSERT_NE(bad, nullptr);
  // Comparing the whole list also catches a second error that merely follows from the first.
  EXPECT_EQ(Resources::LastErrors(), (std::vector<std::string>{std::string("Resources/Prefabs/Bad.prefab: ") + c.problem}));
  // The heading for the file is printed once, and the problem has to be in the log as well as in
  // LastErrors.
  EXPECT_EQ(log.Count("loading Resources/Prefabs/Bad.prefab:"), 1) << log.Text();
  EXPECT_TRUE(log.Contains(c.problem)) << log.Text();
  Transform* body = bad->transform()->Find("Body");
  ASSERT_NE(body, nullptr);
  auto* runner = body->gameObject()->GetComponent<PrefabTestRunner>();
  ASSERT_NE(runner, nullptr);
  // A bad entry costs that entry alone: the fields and components beside it are still read.
  EXPECT_EQ(runner->lives, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefabProblemTest, ::testing::ValuesIn(kProblems),
                         [](const ::testing::TestParamInfo<ProblemCase>& info) {
                           std::string name;
                           // Turns "active as text" into "active_as_text", as test names allow no
                           // blanks.
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

TEST_F(PrefabTest, ProblemsOfEveryFileLoadedOnTheWayAreCollected) {
  content.Resource("Parts/Broken.prefab", R"({ "components": [ { "type": "PrefabTestNope" } ] })");
  // The child is listed before the components, and the nested file is loaded while this one is
  // being built.
  content.Resource("Parts/User.prefab", R"({ "children": [ { "prefab": "Parts/Broken" } ],
      "components": [ { "type": "PrefabTestRunner", "fields": { "_sped": 1 } } ] })");
  LogCapture log;
  ASSERT_NE(Resources::Load("Parts/User"), nullptr);
  // One call to Load collects the problems of both files. The nested file comes first, and each
  // line names the file that has to be corrected, not the one that was asked for.
  EXPECT_EQ(Resources::LastErrors(),
            (std::vector<std::string>{"Resources/Parts/Broken.prefab: Broken: unknown component type 'PrefabTestNope'",
                                      "Resources/Parts/User.prefab: User: PrefabTestRunner: unknown field '_sped'"}));
  // In the log each file has a heading of its own.
  EXPECT_EQ(log.Count("loading Resources/Parts/Broken.prefab:"), 1);
  EXPECT_EQ(log.Count("loading Resources/Parts/User.prefab:"), 1);

  // The next load starts a fresh list; a cached template brings no problems back.
  ASSERT_NE(Resources::Load("Parts/Broken"), nullptr);
  // Broken is in the cache from the load above, so it is not read again and the list stays empty,
  // although the file still has its fault.
  EXPECT_TRUE(Resources::LastErrors().empty());
  ASSERT_NE(LoadClean("Prefabs/Coin"), nullptr);
}

// Has the same name as a type in the layer tests. Both are in unnamed namespaces, so they do not
// clash when the tests are linked together.
struct BrokenCase {
  const char* name;
  const char* text;
  // The beginning of the expected error. After "bad JSON: " follows the text of the JSON reader,
  // which the test leaves open.
  const char* problem;
};

// Two kinds of failure that leave nothing to build: text that is not JSON, where an empty file
// belongs too, and valid JSON whose top level is not an object.
const BrokenCase kBroken[] = {
    {"truncated", R"({ "name": "X", )", "Resources/Prefabs/Broken.prefab: bad JSON: "},
    {"trailing text", R"({ "name": "X" } extra)", "Resources/Prefabs/Broken.prefab: bad JSON: "},
    {"empty file", "", "Resources/Prefabs/Broken.prefab: bad JSON: "},
    {"list", "[1, 2]", "Resources/Prefabs/Broken.prefab: a template must be a JSON object"},
    {"text", R"("Runner")", "Resources/Prefabs/Broken.prefab: a template must be a JSON object"},
};

// Needs the fixture of the other prefab tests for its content folder and for the live scene.
class BrokenPrefabTest : public PrefabTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPrefabTest, GivesNullAndOneErrorLine) {
  content.Resource("Prefabs/Broken.prefab", GetParam().text);
  LogCapture log;
  // Unlike a bad entry inside a template, a document that can't be read at all gives no object.
  EXPECT_EQ(Resources::Load("Prefabs/Broken"), nullptr);
  ASSERT_EQ(Resources::LastErrors().size(), 1u);
  // Matches at position 0 alone, so the error has to begin with the expected text.
  EXPECT_EQ(Resources::LastErrors()[0].rfind(GetParam().problem, 0), 0u) << Resources::LastErrors()[0];
  EXPECT_EQ(log.Count("loading Resources/Prefabs/Broken.prefab:"), 1) << log.Text();
  // A failed load must not leave an entry behind that a later load would take for a template.
  EXPECT_FALSE(Resources::IsLoaded("Prefabs/Broken"));
  // Nothing half built may be left over in the scene of the game.
  EXPECT_EQ(live.ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPrefabTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           std::string name;
                           // The same replacement as for the problem cases: "empty file" becomes
                           // "empty_file".
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

TEST_F(PrefabTest, BadJsonNamesTheLine) {
  // The stray bracket is on the third line, counted from one.
  content.Resource("Prefabs/Broken.prefab", "{\n  \"name\": \"X\",\n  \"active\": ]\n}");
  EXPECT_EQ(Resources::Load("Prefabs/Broken"), nullptr);
  ASSERT_EQ(Resources::LastErrors().size(), 1u);
  EXPECT_NE(Resources::LastErrors()[0].find("line 3"), std::string::npos) << Resources::LastErrors()[0];
}

TEST_F(PrefabTest, MissingFileGivesNullWithoutALogLine) {
  LogCapture log;
  // Asking for a path that does not exist is a normal question with the answer null. It is tried
  // without a type and with one, and neither way leaves an error or a log line.
  EXPECT_EQ(Resources::Load("Prefabs/Nowhere"), nullptr);
  EXPECT_EQ(Resources::Load<GameObject>("Nowhere"), nullptr);
  EXPECT_TRUE(Resources::LastErrors().empty());
  EXPECT_EQ(log.Text(), "");
  std::string problem;
  // LoadTemplate tells the reason to a caller that wants it, through the second argument. This is
  // the text that a nested template with a wrong path shows in its error.
  EXPECT_EQ(Resources::LoadTemplate("Prefabs/Nowhere", &problem), nullptr);
  EXPECT_EQ(problem, "can't find template 'Prefabs/Nowhere'");
}

// ---- Instantiating a template -----------------------------------------------------------

TEST_F(PrefabTest, InstantiateRemapsInnerReferencesAndKeepsResourceReferences) {
  GameObject* tpl = LoadClean("Prefabs/Runner");
  ASSERT_NE(tpl, nullptr);
  GameObject* copy = Object::Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  // The copy goes into the active scene, not into the scene of its template.
  EXPECT_EQ(copy->GetScene(), &live);
  EXPECT_EQ(copy->Name(), "Runner(Clone)");
  EXPECT_EQ(copy->Layer(), 20);
  // The copy does not count as the resource, so its path is empty while the template keeps its
  // own.
  EXPECT_EQ(copy->ResourcePath(), "");

  auto* r = copy->GetComponent<PrefabTestRunner>();
  ASSERT_NE(r, nullptr);
  Transform* hips = copy->transform()->Find("Body/Hips");
  ASSERT_NE(hips, nullptr);
  // References to objects inside the copied tree must lead to the matching objects of the copy. If
  // they still led to the template, a copy would change an object that all copies share.
  EXPECT_EQ(r->self.Get(), copy);
  EXPECT_EQ(r->body.Get(), copy->transform()->Find("Body"));
  EXPECT_EQ(r->hat.Get(), hips->gameObject()->GetComponent<PrefabTestHat>());
  EXPECT_EQ(r->last.Get(), copy->transform()->Find("Tail")->gameObject());
  EXPECT_EQ(hips->gameObject()->GetComponent<PrefabTestHat>()->target.Get(), copy->transform());
  // The coin and the settings lie outside the copied tree, so the copy shares them with the
  // template and no second one is made.
  EXPECT_EQ(r->coin.Get(), Resources::Load("Prefabs/Coin"));
  EXPECT_EQ(r->settings.Get(), Resources::Load("Settings/Balance"));
  EXPECT_EQ(r->title, "Runner One");
  EXPECT_EQ(r->route.size(), 2u);

  // The template still points at its own objects.
  auto* original = tpl->GetComponent<PrefabTestRunner>();
  // Remapping must write to the copy and leave the references of the template as they were.
  EXPECT_EQ(original->self.Get(), tpl);
  EXPECT_EQ(original->body.Get(), tpl->transform()->Find("Body"));
}

// Copies the outfit with its two kinds of Brim, where remapping by name would pick the wrong one.
TEST_F(PrefabTest, InstantiatedNestedTemplateKeepsItsOverridesAndInnerReferences) {
  GameObject* tpl = LoadClean("Characters/Outfit");
  ASSERT_NE(tpl, nullptr);
  GameObject* copy = Object::Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  Transform* top = copy->transform()->Find("TopHat");
  ASSERT_NE(top, nullptr);
  auto* hat = top->gameObject()->GetComponent<PrefabTestHat>();
  ExpectColor(hat->color, 0, 1, 0, 1);
  // The hat on the copy leads to the Brim inside the copied hat, the tag to the Brim under the
  // root of the copied outfit, just as in the template.
  EXPECT_EQ(hat->target.Get(), top->Find("Brim"));
  EXPECT_EQ(top->gameObject()->GetComponent<PrefabTestTag>()->target.Get(), copy->transform()->Find("Brim")->gameObject());
}

TEST_F(PrefabTest, HooksRunOnTheCopyButNeverOnTheTemplate) {
  // The counter is static and other tests make copies too, so it starts from zero here.
  PrefabTestRunner::totalAwakes = 0;
  GameObject* tpl = LoadClean("Prefabs/Runner");
  ASSERT_NE(tpl, nullptr);
  auto* original = tpl->GetComponent<PrefabTestRunner>();
  // Loading builds the components but runs no Awake, neither on this template nor on a runner that
  // was loaded along with it.
  EXPECT_EQ(PrefabTestRunner::totalAwakes, 0);
  EXPECT_FALSE(original->IsAwake());

  GameObject* copy = Object::Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  auto* r = copy->GetComponent<PrefabTestRunner>();
  EXPECT_TRUE(r->IsAwake());
  // Awake and OnEnable have run by the time Instantiate returns. Start has not: it waits until the
  // scene runs its starts.
  EXPECT_EQ(r->awakes, 1);
  EXPECT_EQ(r->enables, 1);
  EXPECT_TRUE(r->bodyKnownAtAwake);  // fields are copied before Awake
  // Runs the waiting starts of the live scene, which holds the copy and not the template.
  live.RunStarts();
  EXPECT_EQ(r->starts, 1);
  EXPECT_EQ(PrefabTestRunner::totalAwakes, 1);
  EXPECT_FALSE(original->IsAwake());
  EXPECT_EQ(original->starts, 0);
  EXPECT_EQ(GameObject::Find("Runner(Clone)"), copy);
  // The template has an object called Body as well. Getting the one from the copy shows that the
  // search covers the live scene.
  EXPECT_EQ(GameObject::Find("Body"), copy->transform()->Find("Body")->gameObject());

  Object::Instantiate(tpl);
  // The second copy adds one more Awake. The template's own counter is still zero, so both calls
  // came from copies.
  EXPECT_EQ(PrefabTestRunner::totalAwakes, 2);
  EXPECT_EQ(original->awakes, 0);
}

}  // namespace
