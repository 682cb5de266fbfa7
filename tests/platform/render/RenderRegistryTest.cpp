/*
 * Checks the lists a render registry keeps for each scene: the cameras, lights, renderers and
 * particle systems that are switched on, in the order of the scene's hierarchy rather than of
 * their adding. A table of kinds lets the same steps run for each component type through function
 * objects. Further tests cover what reaches the backend, inert scenes, prefab copies, two scenes
 * side by side and objects that move. The last test makes random changes and compares the lists
 * with a walk of the scene after each. A scene may have no registry until something is listed, so
 * a test adds a component before it calls Registry().
 */
#include "platform/render/RenderRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "../resources/TestContent.h"
#include "RenderTestFixture.h"
#include "platform/render/Light.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

// Lists of different pointer types cannot be compared directly, so each is copied to base
// pointers. The order is kept, because the tests compare it too.
template <class T>
std::vector<Component*> AsComponents(const std::vector<T*>& list) {
  return std::vector<Component*>(list.begin(), list.end());
}

// One kind of component the registry lists: how to put one on an object, switch it, and
// read its list.
struct Kind {
  // Must equal the component's TypeName(), by which the random test finds the kind. It also ends
  // the test's name, so it has to be unique and made of letters, digits or underscores.
  const char* name;
  std::function<Component*(GameObject*)> add;
  std::function<void(Component*, bool)> setEnabled;
  std::function<std::vector<Component*>(const RenderRegistry&)> list;
};

// The cast when switching is unchecked, so a Kind may be handed only components of its own type T.
// The list argument is a plain function pointer, which a lambda fits only if it captures nothing.
template <class T>
Kind MakeKind(const char* name, std::vector<Component*> (*list)(const RenderRegistry&)) {
  return {name, [](GameObject* go) -> Component* { return go->AddComponent<T>(); },
          [](Component* c, bool on) { static_cast<T*>(c)->SetEnabled(on); }, list};
}

// A kind added here is picked up by the parameterised test and by the random test's changes, but
// the random test's comparison names its lists one by one and has to be extended by hand.
std::vector<Kind> Kinds() {
  return {
      MakeKind<Camera>("Camera", [](const RenderRegistry& r) { return AsComponents(r.Cameras()); }),
      MakeKind<Light>("Light", [](const RenderRegistry& r) { return AsComponents(r.Lights()); }),
      MakeKind<MeshRenderer>("MeshRenderer", [](const RenderRegistry& r) { return AsComponents(r.MeshRenderers()); }),
      MakeKind<SkinnedMeshRenderer>("SkinnedMeshRenderer",
                                         [](const RenderRegistry& r) { return AsComponents(r.SkinnedMeshRenderers()); }),
      MakeKind<SpriteRenderer>("SpriteRenderer",
                                    [](const RenderRegistry& r) { return AsComponents(r.SpriteRenderers()); }),
      MakeKind<ParticleSystem>("ParticleSystem",
                                    [](const RenderRegistry& r) { return AsComponents(r.ParticleSystems()); }),
  };
}

// Frames are drawn on demand (RenderScene) through the null backend, which keeps what it got.
class RenderRegistryTest : public RenderTestFixture {
 protected:
  const RenderRegistry& Registry() {
    const RenderRegistry* registry = RenderRegistry::Of(TestScene());
    // Throws because the ASSERT macros cannot be used in a function that returns a value;
    // GoogleTest reports the exception as a failure.
    if (!registry) throw std::runtime_error("the game scene has no render registry");
    return *registry;
  }

  // Declared before _system because members are initialised in that order and _system's
  // initialiser takes this pointer over. It is then owned there and must not be deleted here.
  NullRenderBackend* _null = new NullRenderBackend();
  std::unique_ptr<RenderSystem> _system = std::make_unique<RenderSystem>(std::unique_ptr<IRenderBackend>(_null));
};

class RenderRegistryKindTest : public RenderRegistryTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(RenderRegistryKindTest, ListedWhileOnAndBackInSceneOrderWhenSwitchedOnAgain) {
  const Kind& kind = GetParam();
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* inner = GameObject::Create("Inner");
  // The scene's order puts a parent before its children and those before the next root: A, B,
  // Inner, C.
  inner->transform()->SetParent(b->transform());
  GameObject* c = GameObject::Create("C");
  // Added in another order than the scene's: the list keeps the scene's.
  Component* cc = kind.add(c);
  Component* ci = kind.add(inner);
  Component* ca = kind.add(a);
  Component* cb = kind.add(b);
  using List = std::vector<Component*>;
  EXPECT_EQ(kind.list(Registry()), (List{ca, cb, ci, cc}));

  // Switching off B's component leaves the child listed; only deactivating the object, as below,
  // reaches down to Inner.
  kind.setEnabled(cb, false);
  EXPECT_EQ(kind.list(Registry()), (List{ca, ci, cc}));
  b->SetActive(false);  // hides the child too
  EXPECT_EQ(kind.list(Registry()), (List{ca, cc}));
  kind.setEnabled(cb, true);
  EXPECT_EQ(kind.list(Registry()), (List{ca, cc})) << "enabled on an inactive object is still off";
  kind.setEnabled(ca, false);
  // B's component was enabled while its object was inactive, so it returns now together with the
  // child, while A's stays out until it is enabled.
  b->SetActive(true);
  EXPECT_EQ(kind.list(Registry()), (List{cb, ci, cc}));
  kind.setEnabled(ca, true);
  EXPECT_EQ(kind.list(Registry()), (List{ca, cb, ci, cc}));

  // Destruction takes effect at the end of the frame, a delayed one when it is due.
  Object::Destroy(ci);
  // Still listed after the first frame below and gone after three more, when the 0.05 s have
  // passed.
  Object::Destroy(a, 0.05f);
  EXPECT_EQ(kind.list(Registry()).size(), 4u);
  RunFrame();
  EXPECT_EQ(kind.list(Registry()), (List{ca, cb, cc}));
  RunFrames(3);
  EXPECT_EQ(kind.list(Registry()), (List{cb, cc}));
  Object::Destroy(b);  // with its children
  // Immediate destruction drops C from the list without a frame, while B, destroyed the ordinary
  // way one line earlier, waits for the next RunFrame.
  TestScene().DestroyImmediate(c);
  EXPECT_EQ(kind.list(Registry()), (List{cb}));
  RunFrame();
  EXPECT_TRUE(kind.list(Registry()).empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RenderRegistryKindTest, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST_F(RenderRegistryTest, DrawsOnlyWhatIsOnAndNothingOfADestroyedObject) {
  AddCamera("MainCamera", {0, 0, -10});
  MeshRenderer* kept = AddMesh("Cube", {0, 0, 0});
  MeshRenderer* hidden = AddMesh("Cube", {1, 0, 0});
  MeshRenderer* gone = AddMesh("Sphere", {2, 0, 0});
  hidden->SetEnabled(false);
  Object::Destroy(gone->gameObject());
  // Lets the pending destruction take effect before drawing.
  RunFrame();
  FrameStats stats = _system->RenderScene(TestScene());
  EXPECT_EQ(stats.instances, 1);
  ASSERT_EQ(_null->LastBatches().size(), 1u);
  EXPECT_EQ(_null->LastBatches()[0].mesh, "Cube");
  // The two cubes swap roles, so the count stays 1: one is now enabled, the other has an inactive
  // object.
  hidden->SetEnabled(true);
  kept->gameObject()->SetActive(false);
  stats = _system->RenderScene(TestScene());
  EXPECT_EQ(stats.instances, 1);
}

TEST_F(RenderRegistryTest, TemplatesInAnInertSceneAreNeverListedOrDrawn) {
  // The false makes the scene inert: components can be added and set up in it, but none registers.
  Scene store("Store", false);
  GameObject* view = store.CreateGameObject("MainCamera");
  view->AddComponent<Camera>();
  view->AddComponent<Light>();
  GameObject* prop = store.CreateGameObject("Prop");
  prop->AddComponent<MeshRenderer>()->SetMeshName("Cube");
  // Live particles would count as instances if the inert scene were drawn after all.
  prop->AddComponent<ParticleSystem>()->Emit(5);
  prop->transform()->SetParent(view->transform());
  EXPECT_EQ(RenderRegistry::Of(store), nullptr);
  const FrameStats stats = _system->RenderScene(store);
  EXPECT_EQ(stats.cameras, 0);
  EXPECT_EQ(stats.instances, 0);
  EXPECT_EQ(Camera::AllCameras(store).size(), 0u);
  EXPECT_EQ(Light::Find(store), nullptr);
  // This test puts nothing into the game scene, so it has no registry; calling Registry() here
  // would throw.
  EXPECT_EQ(RenderRegistry::Of(TestScene()), nullptr) << "nothing of the template reached the game";
}

TEST_F(RenderRegistryTest, InstantiatingAPrefabListsTheCopiesThatAreOn) {
  resources_test::TestContent content;
  // Shadow has a disabled component and Hat an inactive object, the two ways for a copy's part to
  // start unlisted.
  content.Resource("Props/Runner.prefab", R"({
    "components": [ { "type": "MeshRenderer", "fields": { "mesh": "Cube" } } ],
    "children": [
      { "name": "Body", "components": [ { "type": "SkinnedMeshRenderer", "fields": { "mesh": "Capsule" } } ] },
      { "name": "Shadow", "components": [ { "type": "SpriteRenderer", "fields": { "enabled": false } } ] },
      { "name": "Hat", "active": false, "components": [ { "type": "MeshRenderer", "fields": { "mesh": "Cylinder" } } ] },
      { "name": "Dust", "components": [ { "type": "ParticleSystem", "fields": { "emissionRate": 0 } } ] }
    ] })");
  auto* tpl = Resources::Load<GameObject>("Props/Runner");
  ASSERT_NE(tpl, nullptr);
  ASSERT_TRUE(Resources::LastErrors().empty());
  // The loaded template lives in a scene without a registry, so only its instances can be listed.
  EXPECT_EQ(RenderRegistry::Of(*tpl->GetScene()), nullptr);

  GameObject* first = Object::Instantiate(tpl);
  GameObject* second = Object::Instantiate(tpl);
  // The reference is held through the switching and destroying below, so those changes must show
  // in the same registry.
  const RenderRegistry& registry = Registry();
  // One per copy, the root's; each Hat has a mesh too but is inactive.
  EXPECT_EQ(registry.MeshRenderers(),
            (std::vector<MeshRenderer*>{first->GetComponent<MeshRenderer>(), second->GetComponent<MeshRenderer>()}));
  ASSERT_EQ(registry.SkinnedMeshRenderers().size(), 2u);
  EXPECT_EQ(registry.SkinnedMeshRenderers()[0]->gameObject(), first->transform()->Find("Body")->gameObject());
  EXPECT_TRUE(registry.SpriteRenderers().empty());
  EXPECT_EQ(registry.ParticleSystems().size(), 2u);

  first->transform()->Find("Shadow")->gameObject()->GetComponent<SpriteRenderer>()->SetEnabled(true);
  first->transform()->Find("Hat")->gameObject()->SetActive(true);
  EXPECT_EQ(registry.SpriteRenderers().size(), 1u);
  EXPECT_EQ(registry.MeshRenderers().size(), 3u);
  AddCamera("MainCamera", {0, 0, -10});
  // Three meshes (two roots and the first copy's hat), two bodies and one shadow. The Dust systems
  // are listed but emit nothing at rate 0, so they add no instances.
  EXPECT_EQ(_system->RenderScene(TestScene()).instances, 3 + 2 + 1);

  // The first copy's hat and shadow go with it, which leaves just the second copy's parts.
  Object::Destroy(first);
  RunFrame();
  EXPECT_EQ(registry.MeshRenderers(), (std::vector<MeshRenderer*>{second->GetComponent<MeshRenderer>()}));
  EXPECT_EQ(registry.SkinnedMeshRenderers().size(), 1u);
  EXPECT_TRUE(registry.SpriteRenderers().empty());
  EXPECT_EQ(registry.ParticleSystems().size(), 1u);
}

TEST_F(RenderRegistryTest, EachSceneListsAndDrawsOnlyItsOwn) {
  AddCamera("MainCamera", {0, 0, -10});
  AddMesh("Cube", {0, 0, 0});
  AddMesh("Cube", {1, 0, 0});
  // The true makes this a live scene with a registry of its own, unlike the inert store.
  Scene other("Other", true);
  GameObject* view = other.CreateGameObject("MainCamera");
  Camera* otherCamera = view->AddComponent<Camera>();
  otherCamera->SetClearFlags(CameraClearFlags::SolidColor);
  view->transform()->SetPosition({0, 0, -3});
  other.CreateGameObject("Coin")->AddComponent<MeshRenderer>()->SetMeshName("Cylinder");

  ASSERT_NE(RenderRegistry::Of(other), nullptr);
  EXPECT_EQ(Registry().Cameras().size(), 1u);
  EXPECT_EQ(Registry().MeshRenderers().size(), 2u);
  EXPECT_EQ(RenderRegistry::Of(other)->Cameras(), std::vector<Camera*>{otherCamera});
  // Both scenes have a camera object of the same name; the main camera must stay the game scene's.
  EXPECT_EQ(Camera::Main()->gameObject()->GetScene(), &TestScene());

  FrameStats stats = _system->RenderScene(other);
  EXPECT_EQ(stats.cameras, 1);
  EXPECT_EQ(stats.instances, 1);
  ASSERT_EQ(_null->LastBatches().size(), 1u);
  EXPECT_EQ(_null->LastBatches()[0].mesh, "Cylinder");
  EXPECT_FLOAT_EQ(_null->Cameras()[0].cameraPosition.z, -3.f);
  // Drawing the game scene right after the other one shows that nothing carries over between the
  // two.
  stats = _system->RenderScene(TestScene());
  EXPECT_EQ(stats.instances, 2);
  EXPECT_EQ(_null->LastBatches()[0].mesh, "Cube");
  other.Clear();
}

TEST_F(RenderRegistryTest, CamerasOfEqualDepthAndTheSunFollowTheSceneAsObjectsMove) {
  Camera* a = AddCamera("A", {0, 0, -1});
  Camera* b = AddCamera("B", {0, 0, -2});
  Camera* c = AddCamera("C", {0, 0, -3});
  c->SetDepth(-1);
  auto drawOrder = [&] {
    _system->RenderScene(TestScene());
    // Each camera has its own z, so the list of z values tells which camera was drawn when.
    std::vector<float> z;
    for (const FrameConstants& frame : _null->Cameras()) z.push_back(frame.cameraPosition.z);
    return z;
  };
  EXPECT_EQ(drawOrder(), (std::vector<float>{-3, -1, -2}));
  // No camera is switched here, only moved, and the draw order must follow. A keeps its world
  // position, so it still shows as -1.
  a->transform()->SetParent(b->transform());  // A now comes after B
  EXPECT_EQ(drawOrder(), (std::vector<float>{-3, -2, -1}));
  GameObject* holder = GameObject::Create("Holder");
  b->transform()->SetParent(holder->transform());
  GameObject* front = GameObject::Create("Front");
  front->transform()->SetParent(holder->transform());
  // Front now precedes B under Holder, so its camera comes before B and B's child A: -4, -2, -1. C
  // stays first through its lower depth.
  front->transform()->SetAsFirstSibling();
  Camera* d = front->AddComponent<Camera>();
  d->transform()->SetPosition({0, 0, -4});
  EXPECT_EQ(drawOrder(), (std::vector<float>{-3, -4, -2, -1}));

  // The sun is the first light of the scene, whichever was switched on last.
  GameObject* late = GameObject::Create("Late");
  Light* second = late->AddComponent<Light>();
  // Added later than the other light, but Front sits under Holder, which comes before Late among
  // the roots.
  Light* first = front->AddComponent<Light>();
  EXPECT_EQ(Light::Find(TestScene()), first);
  first->SetEnabled(false);
  EXPECT_EQ(Light::Find(TestScene()), second);
  first->SetEnabled(true);
  EXPECT_EQ(Light::Find(TestScene()), first);
  late->transform()->SetParent(holder->transform());
  // Late becomes Holder's first child, ahead of Front, so the sun changes although neither light
  // was switched.
  late->transform()->SetSiblingIndex(0);
  EXPECT_EQ(Light::Find(TestScene()), second);
}

// Random switching, moving, adding and destroying: after every step the lists hold exactly
// what a walk of the whole scene finds on, in the walk's order.
TEST_F(RenderRegistryTest, ListsMatchAWalkOfTheSceneThroughRandomChanges) {
  // A fixed seed and the standard's exact definition of mt19937 give the same numbers everywhere,
  // so a failing step can be repeated. The plain remainder below serves the same end, since
  // library distributions may differ in their results.
  std::mt19937 random(20240611u);
  // Yields 0 to n - 1 and needs n above zero, so callers check for empty lists first.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::vector<Kind> kinds = Kinds();
  // The refs give null once their target is destroyed. Dead entries are never removed, so each
  // pick has to test what it gets.
  std::vector<Ref<GameObject>> objects{GameObject::Create("View")};
  // A first camera makes the registry exist, which the comparison after the first step requires.
  std::vector<Ref<Component>> components{objects[0]->AddComponent<Camera>()};
  // Tries up to eight picks, as some may hit destroyed objects. Null means none was found, and the
  // caller then skips its change or does without a parent.
  auto liveObject = [&]() -> GameObject* {
    for (int tries = 0; tries < 8 && !objects.empty(); ++tries)
      if (GameObject* go = objects[pick(static_cast<int>(objects.size()))].Get()) return go;
    return nullptr;
  };
  auto expectLikeAWalk = [&](int step) {
    const RenderRegistry* registry = RenderRegistry::Of(TestScene());
    // ASSERT leaves only this lambda, not the test, so the loop checks HasFailure itself.
    ASSERT_NE(registry, nullptr);
    auto walk = [&](auto found) {
      std::vector<Component*> on;
      for (auto* c : found)
        if (c->Enabled()) on.push_back(c);
      return on;
    };
    EXPECT_EQ(AsComponents(registry->Cameras()), walk(TestScene().FindObjectsOfType<Camera>())) << "step " << step;
    EXPECT_EQ(AsComponents(registry->Lights()), walk(TestScene().FindObjectsOfType<Light>())) << "step " << step;
    EXPECT_EQ(AsComponents(registry->MeshRenderers()), walk(TestScene().FindObjectsOfType<MeshRenderer>()))
        << "step " << step;
    EXPECT_EQ(AsComponents(registry->SkinnedMeshRenderers()), walk(TestScene().FindObjectsOfType<SkinnedMeshRenderer>()))
        << "step " << step;
    EXPECT_EQ(AsComponents(registry->SpriteRenderers()), walk(TestScene().FindObjectsOfType<SpriteRenderer>()))
        << "step " << step;
    EXPECT_EQ(AsComponents(registry->ParticleSystems()), walk(TestScene().FindObjectsOfType<ParticleSystem>()))
        << "step " << step;
  };

  for (int step = 0; step < 1500; ++step) {
    // Creating has two of the eight cases and destroying one, so the scene tends to grow.
    switch (pick(8)) {
      case 0:
      case 1: {  // a new object, maybe under another, with one or two components
        GameObject* go = GameObject::Create("Object" + std::to_string(step));
        // The parent is picked before the new object joins the list, so it cannot be the object
        // itself.
        if (GameObject* parent = liveObject(); parent && pick(3) > 0) go->transform()->SetParent(parent->transform());
        for (int k = pick(2) + 1; k > 0; --k) components.emplace_back(kinds[pick(static_cast<int>(kinds.size()))].add(go));
        objects.emplace_back(go);
        break;
      }
      case 2:
        if (GameObject* go = liveObject()) go->SetActive(!go->ActiveSelf());
        break;
      case 3:
        if (!components.empty())
          if (Component* c = components[pick(static_cast<int>(components.size()))].Get())
            for (const Kind& kind : kinds)
              if (kind.name == std::string(c->TypeName())) kind.setEnabled(c, !c->Enabled());
        break;
      case 4:  // a new parent, or back to the roots
        if (GameObject* go = liveObject()) {
          // Three times in four a live object is picked, otherwise the object goes to the roots.
          // The pick is not filtered, so SetParent is also asked to put an object under itself or
          // its own descendant.
          GameObject* parent = pick(4) > 0 ? liveObject() : nullptr;
          go->transform()->SetParent(parent ? parent->transform() : nullptr);
        }
        break;
      case 5:
        // Only objects with a parent are moved, and such a parent has at least one child, so pick
        // never gets zero.
        if (GameObject* go = liveObject(); go && go->transform()->Parent())
          go->transform()->SetSiblingIndex(pick(go->transform()->Parent()->ChildCount()));
        break;
      case 6:
        if (pick(2) == 0) {
          // The destruction waits for a later RunFrame step; until then the lists and the walk
          // must both still hold the object.
          if (GameObject* go = liveObject()) Object::Destroy(go);
        } else if (!components.empty()) {
          if (Component* c = components[pick(static_cast<int>(components.size()))].Get()) Object::Destroy(c);
        }
        break;
      case 7:
        RunFrame();
        break;
    }
    expectLikeAWalk(step);
    // Stops at the first step that differs, since later steps would only repeat the mismatch.
    if (HasFailure()) return;
  }
}

}  // namespace
