/*
 * Checks the scene's object lifecycle by running real frames on a virtual clock and comparing the
 * hooks that ran. Probe writes "label:hook" into the shared list g_calls, which SetUp empties and
 * the tests clear again once their preparation is done. MakeProbe holds the lifecycle back until
 * the label is set, so that Awake is logged under the right name. Frames last 1/60 s while a fixed
 * step lasts 0.02 s, so which frames contain a FixedUpdate follows from arithmetic. Further tests
 * cover deferred destruction, cloning with reference remapping, lookup, scene change and the phase
 * masks of types.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

using namespace engine;

namespace {

// Shared by Probe and the local behaviours of the tests, so that calls from different objects are
// kept in one overall order.
std::vector<std::string> g_calls;

class Probe : public Behaviour {
  ENGINE_TYPE(Probe)

 public:
  // The base is visited first so that its own fields stay part of the component. The clone test
  // relies on this list: speed, points and the two references must arrive in the copy.
  void Reflect(Visitor& v) override {
    Behaviour::Reflect(v);
    v("label", label);
    v("speed", speed);
    v("target", target);
    v("other", other);
    v("points", points);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }

  std::string label;
  float speed = 0;
  Ref<Transform> target;
  Ref<Probe> other;
  std::vector<Vector3> points;

 private:
  void Log(const char* what) { g_calls.push_back(label + ":" + what); }
};

class SceneTest : public ::testing::Test {
 protected:
  // Probe is registered before anything is built, and the scene exists before the engine because
  // the engine is given a plain pointer to it. The clock advances 1/60 s a frame, which makes the
  // frame counts in the tests exact.
  void SetUp() override {
    engine::TypeRegistry::AddComponent<Probe>("Probe");
    g_calls.clear();
    scene = std::make_unique<Scene>("Test", true);
    engine = std::make_unique<Engine>(std::make_unique<VirtualClock>(1.0 / 60.0), scene.get());
  }
  // The engine goes first: it was given a raw pointer to the scene, which the fixture owns.
  void TearDown() override {
    engine.reset();
    scene.reset();
  }
  // Without the suspension, AddComponent on an active object would run Awake and OnEnable at once,
  // while the label is still empty, and they would be logged as ":Awake" and ":OnEnable". Resuming
  // runs the hooks that are due; on an inactive object none are, so nothing is logged until it is
  // activated.
  Probe* MakeProbe(const std::string& label, GameObject* go = nullptr) {
    if (!go) go = GameObject::Create(label);
    scene->SuspendLifecycle();
    auto* p = go->AddComponent<Probe>();
    p->label = label;
    scene->ResumeLifecycle(go);
    return p;
  }
  // Compares whole entries, so the label must be part of the text: "c:Update" does not count
  // "c:LateUpdate" or another probe's update.
  int Count(const std::string& call) const { return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call)); }

  std::unique_ptr<Scene> scene;
  std::unique_ptr<Engine> engine;
};

TEST_F(SceneTest, LifecycleRunsInEngineOrder) {
  MakeProbe("a");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  g_calls.clear();
  engine->RunFrame();  // 1/60 s: no fixed step of 0.02 s is due yet
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
  g_calls.clear();
  engine->RunFrame();  // 2/60 s crosses 0.02 s: one fixed step before the update
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneTest, DisabledBehaviourIsAwakeButNotUpdatedOrStarted) {
  auto* go = GameObject::Create("b");
  scene->SuspendLifecycle();
  auto* p = go->AddComponent<Probe>();
  p->label = "b";
  p->SetEnabled(false);
  scene->ResumeLifecycle(go);
  // Three frames reach 0.05 s, enough for fixed steps to fall due, yet Awake remains the sole
  // entry: being disabled holds back OnEnable, Start and every phase.
  engine->RunFrames(3);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:Awake"}));
  p->SetEnabled(true);
  engine->RunFrame();
  EXPECT_EQ(Count("b:OnEnable"), 1);
  // Start was held back rather than lost; it runs in the first frame in which the behaviour is
  // enabled.
  EXPECT_EQ(Count("b:Start"), 1);
  EXPECT_EQ(Count("b:Update"), 1);
}

TEST_F(SceneTest, DeactivationSwitchesWholeHierarchyAndAwakeRunsOnce) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  MakeProbe("c", child);
  g_calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  // Switching the parent off leaves the child's own flag alone. That is why switching the parent
  // on again is enough to bring the child back.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c:OnDisable"}));
  engine->RunFrame();
  EXPECT_EQ(Count("c:Update"), 0);
  parent->SetActive(true);
  EXPECT_EQ(Count("c:OnEnable"), 1);
  // The list was cleared after the first Awake, so zero here means that reactivation did not
  // repeat it.
  EXPECT_EQ(Count("c:Awake"), 0);
}

TEST_F(SceneTest, ObjectCreatedInactiveWakesOnFirstActivation) {
  auto* go = GameObject::Create("late");
  go->SetActive(false);
  // The object is already inactive when the probe is added, so resuming the lifecycle must not
  // wake it.
  MakeProbe("late", go);
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrameAndReferencesReadNull) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("ch");
  child->transform()->SetParent(parent->transform());
  Probe* probe = MakeProbe("d", child);
  Ref<Probe> ref(probe);
  Ref<GameObject> childRef(child);
  g_calls.clear();
  // Destroying the parent takes the child and its probe along, although neither is named here.
  // Both references are to the child's side, so they show that the whole hierarchy has gone.
  Object::Destroy(parent);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  engine->RunFrame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Count("d:OnDisable"), 1);
  EXPECT_EQ(Count("d:OnDestroy"), 1);
  EXPECT_EQ(scene->Roots().size(), 0u);
}

TEST_F(SceneTest, DelayedDestroyWaitsScaledTime) {
  auto* go = GameObject::Create("timed");
  Ref<GameObject> ref(go);
  Object::Destroy(go, 0.5f);
  // 0.5 s is 30 frames. 29 frames give about 0.483 s and 31 give about 0.517 s, so the checks
  // stand on either side of the due time and do not depend on rounding at frame 30.
  engine->RunFrames(29);
  EXPECT_TRUE(ref);
  engine->RunFrames(2);
  EXPECT_FALSE(ref);
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
  Probe* p = MakeProbe("e");
  GameObject* go = p->gameObject();
  // The type of the pointer decides what is destroyed: given a component, the object and its
  // transform stay.
  Object::Destroy(p);
  engine->RunFrame();
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_NE(go->transform(), nullptr);
  EXPECT_EQ(Count("e:OnDestroy"), 1);
}

TEST_F(SceneTest, InstantiateClonesDeeplyAndRemapsInnerReferences) {
  // Build the original in an inert scene, as the resource store keeps templates.
  Scene store("Store", false);
  GameObject* root = store.CreateGameObject("Runner");
  GameObject* body = store.CreateGameObject("Body");
  GameObject* hat = store.CreateGameObject("Hat");
  body->transform()->SetParent(root->transform());
  hat->transform()->SetParent(body->transform());
  hat->SetActive(false);
  body->transform()->SetLocalPosition({0, 1, 0});
  auto* rootProbe = root->AddComponent<Probe>();
  auto* bodyProbe = body->AddComponent<Probe>();
  GameObject* outside = GameObject::Create("Outside");
  rootProbe->label = "root";
  rootProbe->speed = 3.5f;
  // Two references point inside the hierarchy being cloned, to the hat and to the body's probe;
  // the body's target points outside it. The clone has to tell these cases apart.
  rootProbe->target = hat->transform();
  rootProbe->other = bodyProbe;
  rootProbe->points = {{1, 2, 3}};
  bodyProbe->label = "body";
  bodyProbe->target = outside->transform();
  EXPECT_TRUE(g_calls.empty());  // templates never run hooks

  // The copy is made in the live scene although its original lives in the inert one. That is why
  // the copies wake, each probe once, while the originals logged nothing.
  GameObject* copy = Object::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Runner(Clone)");
  Transform* copyBody = copy->transform()->Find("Body");
  ASSERT_NE(copyBody, nullptr);
  Transform* copyHat = copy->transform()->Find("Body/Hat");
  ASSERT_NE(copyHat, nullptr);
  EXPECT_FALSE(copyHat->gameObject()->ActiveSelf());
  // The root stands at the origin, so the body's local height of 1 is also its world height.
  EXPECT_FLOAT_EQ(copyBody->Position().y, 1.f);

  auto* copyProbe = copy->GetComponent<Probe>();
  ASSERT_NE(copyProbe, nullptr);
  EXPECT_EQ(copyProbe->speed, 3.5f);
  EXPECT_EQ(copyProbe->points, rootProbe->points);
  EXPECT_EQ(copyProbe->target.Get(), copyHat);  // inside the clone: remapped
  EXPECT_EQ(copyProbe->other.Get(), copyBody->gameObject()->GetComponent<Probe>());
  EXPECT_EQ(copyBody->gameObject()->GetComponent<Probe>()->target.Get(), outside->transform());  // outside: kept
  EXPECT_EQ(Count("root:Awake"), 1);
  EXPECT_EQ(Count("body:Awake"), 1);
}

TEST_F(SceneTest, InstantiateUnderParentKeepsLocalPose) {
  auto* original = GameObject::Create("Coin");
  original->transform()->SetLocalPosition({1, 0, 0});
  auto* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  // Without the third argument the local position is kept, so the copy lands at 10 + 1 = 11. With
  // true the world position is kept and x stays 1.
  GameObject* copy = Object::Instantiate(original, parent->transform());
  EXPECT_EQ(copy->transform()->Parent(), parent->transform());
  EXPECT_FLOAT_EQ(copy->transform()->Position().x, 11.f);
  GameObject* stays = Object::Instantiate(original, parent->transform(), true);
  EXPECT_FLOAT_EQ(stays->transform()->Position().x, 1.f);
}

TEST_F(SceneTest, FindSeesActiveObjectsOnly) {
  auto* a = GameObject::Create("Target");
  auto* holder = GameObject::Create("Holder");
  auto* nested = GameObject::Create("Nested");
  nested->transform()->SetParent(holder->transform());
  EXPECT_EQ(GameObject::Find("Target"), a);
  // The search goes by bare name through the whole hierarchy, not just the roots.
  EXPECT_EQ(GameObject::Find("Nested"), nested);
  a->SetActive(false);
  // Nested keeps its own active flag; it drops out of the search because its parent is off.
  holder->SetActive(false);
  EXPECT_EQ(GameObject::Find("Target"), nullptr);
  EXPECT_EQ(GameObject::Find("Nested"), nullptr);
}

TEST_F(SceneTest, PersistentObjectsSurviveSceneChange) {
  auto* keep = GameObject::Create("Keep");
  auto* child = GameObject::Create("KeepChild");
  child->transform()->SetParent(keep->transform());
  auto* drop = GameObject::Create("Drop");
  Ref<GameObject> keepRef(keep), dropRef(drop);
  Object::DontDestroyOnLoad(child);  // marks the root it belongs to
  // Keep survives although the call named its child, while the unmarked Drop goes with the scene.
  scene->UnloadNonPersistent();
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(dropRef);
}

TEST_F(SceneTest, ApplicationPauseReachesActiveBehaviours) {
  MakeProbe("p");
  Probe* off = MakeProbe("off");
  // Inactive when the pause comes, so this probe must get neither notice. The clear below removes
  // the OnDisable logged by this switch.
  off->gameObject()->SetActive(false);
  g_calls.clear();
  engine->SetApplicationPaused(true);
  engine->SetApplicationPaused(true);  // no change, no second notice
  engine->SetApplicationPaused(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:Pause", "p:Resume"}));
}

TEST_F(SceneTest, ObjectsAddedDuringUpdateStartNextFrame) {
  struct Spawner : Behaviour {
    const char* TypeName() const override { return "Spawner"; }
    std::function<void()> onUpdate;
    void Update() override {
      if (onUpdate) onUpdate();
      // Cleared after one run, so that a single probe is spawned however many frames follow.
      onUpdate = nullptr;
    }
  };
  auto* go = GameObject::Create("spawner");
  auto* spawner = go->AddComponent<Spawner>();
  spawner->onUpdate = [&] { MakeProbe("spawned"); };
  engine->RunFrame();
  // Awake runs at once, inside the spawner's update. Start and Update wait for the next frame, so
  // the walk in progress does not pick up the newcomer.
  EXPECT_EQ(Count("spawned:Awake"), 1);
  EXPECT_EQ(Count("spawned:Update"), 0);
  engine->RunFrame();
  EXPECT_EQ(Count("spawned:Start"), 1);
  EXPECT_EQ(Count("spawned:Update"), 1);
}

TEST_F(SceneTest, EachPhaseReachesTheTypesThatHaveItAndFollowsSwitchesInTheFrame) {
  // A late-only type, a type whose update is its base's plus its own, and one that switches
  // the others during its update: the frame must see what each type really runs, in the
  // order the behaviours woke, and a switch made earlier in the same walk.
  struct LateOnly : Behaviour {
    const char* TypeName() const override { return "LateOnly"; }
    void LateUpdate() override { g_calls.push_back("late:LateUpdate"); }
  };
  struct Base : Behaviour {
    const char* TypeName() const override { return "Base"; }
    void Update() override { g_calls.push_back("derived:Base"); }
  };
  struct Derived : Base {
    const char* TypeName() const override { return "Derived"; }
    void Update() override {
      // Calls the base by name, so one Update of a Derived logs two entries. A walk that reached
      // both classes separately would log the base entry twice.
      Base::Update();
      g_calls.push_back("derived:Update");
    }
  };
  struct Switcher : Behaviour {
    const char* TypeName() const override { return "Switcher"; }
    std::function<void()> onUpdate;
    void Update() override {
      g_calls.push_back("switcher:Update");
      if (onUpdate) onUpdate();
      onUpdate = nullptr;
    }
  };
  // The order of creation matters: the walks follow the order of waking, so the switcher updates
  // before the probe it switches.
  auto* switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
  GameObject::Create("late")->AddComponent<LateOnly>();
  GameObject::Create("derived")->AddComponent<Derived>();
  Probe* later = MakeProbe("later");
  g_calls.clear();
  engine->RunFrame();
  // All updates finish before the first late update, so LateOnly comes after "later" has updated
  // although it woke earlier.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"later:Start", "switcher:Update", "derived:Base", "derived:Update",
                                               "later:Update", "late:LateUpdate", "later:LateUpdate"}));

  g_calls.clear();
  switcher->onUpdate = [&] { later->SetEnabled(false); };
  engine->RunFrame();  // with the first fixed step
  // The fixed step runs before the updates, so "later" still gets it. Once disabled by the
  // switcher, it is passed over in the rest of that update walk and in the late walk.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"later:FixedUpdate", "switcher:Update", "later:OnDisable",
                                               "derived:Base", "derived:Update", "late:LateUpdate"}));

  g_calls.clear();
  switcher->onUpdate = [&] { later->SetEnabled(true); };
  engine->RunFrame();
  // At 3/60 = 0.05 s a second fixed step, due at 0.04 s, has passed, but "later" was still
  // disabled then and logs none. Start is absent too: it ran in the first frame and is not
  // repeated by enabling.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"switcher:Update", "later:OnEnable", "derived:Base", "derived:Update",
                                               "later:Update", "late:LateUpdate", "later:LateUpdate"}))
      << "switched on earlier in the walk, it updates in the same frame";
}


// Phase masks read from the types: a hook overridden anywhere below Component counts, even a
// private one; a hook left to Component does not.
struct NoHooks : Behaviour {
  const char* TypeName() const override { return "NoHooks"; }
};
struct PrivateFixed : Behaviour {
  const char* TypeName() const override { return "PrivateFixed"; }

 private:
  void FixedUpdate() override {}
};
// Takes its FixedUpdate from a private override in its base and adds LateUpdate, so its mask must
// combine both bits.
struct InheritsPrivateFixed : PrivateFixed {
  const char* TypeName() const override { return "InheritsPrivateFixed"; }
  void LateUpdate() override {}
};

TEST_F(SceneTest, TypesDeclareThePhasesTheyRunAndEveryWayOfMakingOneKeepsThem) {
  EXPECT_EQ(phases::Of<NoHooks>(), 0);
  EXPECT_EQ(phases::Of<Transform>(), 0);
  EXPECT_EQ(phases::Of<PrivateFixed>(), phases::FixedUpdate);
  EXPECT_EQ(phases::Of<InheritsPrivateFixed>(), phases::FixedUpdate | phases::LateUpdate);
  EXPECT_EQ(phases::Of<Probe>(), phases::All);

  // Adding a component by its name, as done below, needs this registration; the name must match
  // the one passed there.
  engine::TypeRegistry::AddComponent<InheritsPrivateFixed>("InheritsPrivateFixed");
  GameObject* go = GameObject::Create("made");
  auto* added = go->AddComponent<InheritsPrivateFixed>();
  Component* named = go->AddComponent("InheritsPrivateFixed");
  GameObject* copy = Object::Instantiate(go);
  ASSERT_NE(named, nullptr);
  // The transform is component 0, so the two cloned behaviours are at 1 and 2. With the two
  // originals, the loop covers creation by type, by name and by cloning.
  ASSERT_EQ(copy->Components().size(), 3u);
  for (const Component* c : {static_cast<const Component*>(added), static_cast<const Component*>(named),
                             static_cast<const Component*>(copy->Components()[1]),
                             static_cast<const Component*>(copy->Components()[2])})
    EXPECT_EQ(c->Phases(), phases::FixedUpdate | phases::LateUpdate);
}

}  // namespace
