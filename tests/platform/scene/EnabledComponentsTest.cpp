/*
 * Checks the scene's depth-first object index and the per-scene lists of enabled components that
 * are sorted by it. A Beacon adds itself to its scene's BeaconList in OnEnable and leaves it in
 * OnDisable; the list is an attachment that the scene makes on first request. Moving objects
 * changes the order in which the list is read, whatever the order in which beacons joined.
 */
#include "platform/scene/EnabledComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneAttachment.h"

using namespace engine;

namespace {

// BeaconList names Beacon, and Beacon's hooks need BeaconList complete, so the component is
// declared here and defined after the list.
class Beacon;

// A scene's list of the beacons that are on, the way the renderer keeps its cameras.
class BeaconList final : public SceneAttachment {
 public:
  explicit BeaconList(const Scene& scene) : on(scene), _scene(&scene) { ++made; }
  ~BeaconList() override {
    --made;
    // Asks the scene for its count during destruction, which shows whether the objects were still
    // there when the attachment was dropped.
    objectsWhenDropped = static_cast<int>(_scene->ObjectCount());
  }
  EnabledComponents<Beacon> on;
  static inline int made = 0;
  static inline int objectsWhenDropped = -1;

 private:
  const Scene* _scene;
};

class Beacon final : public Behaviour {
 public:
  void OnEnable() override { gameObject()->GetScene()->Attachment<BeaconList>().on.Add(this); }
  void OnDisable() override { gameObject()->GetScene()->Attachment<BeaconList>().on.Remove(this); }
};

class EnabledComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = std::make_unique<Scene>("Test", true);
    engine = std::make_unique<Engine>(std::make_unique<VirtualClock>(1.0 / 60.0), scene.get());
  }
  void TearDown() override {
    // Empties the scene while the engine still exists, so OnDisable can still reach the scene's
    // list.
    scene->Clear();
    engine.reset();
    scene.reset();
  }
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = scene->CreateGameObject(name);
    if (parent) go->transform()->SetParent(parent->transform());
    return go;
  }
  std::vector<int> Indices(const std::vector<GameObject*>& objects) {
    std::vector<int> out;
    for (GameObject* go : objects) out.push_back(scene->HierarchyIndex(go));
    return out;
  }

  std::unique_ptr<Scene> scene;
  std::unique_ptr<Engine> engine;
};

// A parent comes before its children, and a whole subtree before the next sibling. A1 therefore
// brings A11 along when it moves under B, and the two go from 1 and 2 to 2 and 3. The version
// changes when existing objects swap places, not when indices merely close up after a removal. A
// null object, or one from another scene, gives -1.
TEST_F(EnabledComponentsTest, HierarchyIndexIsADepthFirstWalkKeptUpAsObjectsMove) {
  GameObject* a = Make("A");
  GameObject* a1 = Make("A1", a);
  GameObject* a2 = Make("A2", a);
  GameObject* b = Make("B");
  GameObject* a11 = Make("A11", a1);
  EXPECT_EQ(Indices({a, a1, a11, a2, b}), (std::vector<int>{0, 1, 2, 3, 4}));

  const uint64_t before = scene->HierarchyOrderVersion();
  Make("C");
  scene->DestroyImmediate(a2);
  EXPECT_EQ(scene->HierarchyOrderVersion(), before) << "adding and removing keep the others' order";
  EXPECT_EQ(Indices({a, a1, a11, b}), (std::vector<int>{0, 1, 2, 3}));

  a1->transform()->SetParent(b->transform());
  EXPECT_NE(scene->HierarchyOrderVersion(), before);
  EXPECT_EQ(Indices({a, b, a1, a11}), (std::vector<int>{0, 1, 2, 3}));
  GameObject* b2 = Make("B2", b);
  const uint64_t moved = scene->HierarchyOrderVersion();
  b2->transform()->SetAsFirstSibling();
  EXPECT_NE(scene->HierarchyOrderVersion(), moved);
  EXPECT_EQ(Indices({a, b, b2, a1, a11}), (std::vector<int>{0, 1, 2, 3, 4}));

  Scene other("Other", true);
  EXPECT_EQ(other.HierarchyIndex(a), -1);
  EXPECT_EQ(scene->HierarchyIndex(nullptr), -1);
}

TEST_F(EnabledComponentsTest, AnAttachmentIsMadeOncePerSceneAndGoesBeforeTheObjects) {
  // FindAttachment only looks and gives null if there is none yet; Attachment creates it.
  EXPECT_EQ(scene->FindAttachment<BeaconList>(), nullptr);
  BeaconList& list = scene->Attachment<BeaconList>();
  EXPECT_EQ(&scene->Attachment<BeaconList>(), &list);
  EXPECT_EQ(scene->FindAttachment<BeaconList>(), &list);
  {
    auto other = std::make_unique<Scene>("Other", true);
    EXPECT_EQ(other->FindAttachment<BeaconList>(), nullptr);
    EXPECT_NE(&other->Attachment<BeaconList>(), &list);
    EXPECT_EQ(BeaconList::made, 2);
    // A scene torn down without its hooks drops its lists first: none can point at a
    // deleted beacon.
    other->CreateGameObject("Lamp")->AddComponent<Beacon>();
    other->CreateGameObject("Post");
    EXPECT_EQ(other->Attachment<BeaconList>().on.Size(), 1u);
  }
  EXPECT_EQ(BeaconList::made, 1);
  // Both Lamp and Post were still in the scene when its list was destroyed.
  EXPECT_EQ(BeaconList::objectsWhenDropped, 2);
}

TEST_F(EnabledComponentsTest, ListsWhatIsOnInSceneOrderAndOnlyFromItsScene) {
  GameObject* group = Make("Group");
  GameObject* second = Make("Second", group);
  GameObject* first = Make("First", group);
  first->transform()->SetAsFirstSibling();
  Beacon* s1 = second->AddComponent<Beacon>();
  Beacon* s2 = second->AddComponent<Beacon>();
  Beacon* f = first->AddComponent<Beacon>();
  Beacon* g = group->AddComponent<Beacon>();
  EnabledComponents<Beacon>& on = scene->Attachment<BeaconList>().on;
  // The group comes before its children, First before Second after the sibling move, and the two
  // beacons on Second in the order they were added. The group's beacon joined last yet is read
  // first.
  EXPECT_EQ(on.InSceneOrder(), (std::vector<Beacon*>{g, f, s1, s2}));

  on.Add(f);  // already there
  EXPECT_EQ(on.Size(), 4u);
  Scene other("Other", true);
  Beacon* foreign = other.CreateGameObject("Elsewhere")->AddComponent<Beacon>();
  // The list was built for one scene and ignores a beacon from another, which sits in its own
  // scene's list instead.
  on.Add(foreign);
  EXPECT_FALSE(on.Contains(foreign));
  EXPECT_TRUE(other.Attachment<BeaconList>().on.Contains(foreign));

  s1->SetEnabled(false);
  first->SetActive(false);
  EXPECT_EQ(on.InSceneOrder(), (std::vector<Beacon*>{g, s2}));
  // s1 joins the list again after s2 but is still read before it, because the order of components
  // on the object decides.
  s1->SetEnabled(true);
  first->SetActive(true);
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(on.InSceneOrder(), (std::vector<Beacon*>{g, s1, s2, f}));
  scene->DestroyImmediate(second);
  EXPECT_EQ(on.InSceneOrder(), (std::vector<Beacon*>{g, f}));
  other.Clear();
}

}  // namespace
