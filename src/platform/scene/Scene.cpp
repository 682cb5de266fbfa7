/*
 * Creates, clones, updates and destroys the game objects of one scene. _owned holds the objects
 * and _roots lists the top-level ones, while RefreshComponent takes components through Awake,
 * OnEnable and OnDisable. Awake components that receive updates have a slot in _updatables and
 * _slotFlags, two parallel lists that must change together and that RunPhase walks. Being switched
 * on for the first time also queues them for RunStarts, and phase hooks reach only started ones.
 * Destroy just queues an object; FlushDestroyed deletes what is due and then closes the gaps left
 * in the slot lists.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <functional>

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {
Scene* g_active = nullptr;

// Bits of Scene::_slotFlags: the type's phases (phases::Of), and SlotOn while it is on.
constexpr uint8_t PhaseFixed = phases::FixedUpdate, PhaseUpdate = phases::Update, PhaseLate = phases::LateUpdate,
                  SlotOn = 8;

}  // namespace

Scene::Scene(std::string name, bool live) : _name(std::move(name)), _live(live) {}

Scene::~Scene() {
  if (g_active == this) g_active = nullptr;
  // Silent teardown: hooks are not run here (Clear() runs them). Attachments go first, so
  // nothing keeps lists of components that are deleted without their disable hooks.
  _attachments.clear();
  _pendingStart.clear();
  // Emptied before the trees are deleted, so the range check in Unregister fails and it leaves the
  // slot lists alone.
  _updatables.clear();
  _slotFlags.clear();
  // Walks a copy, because DeleteTree takes each root out of _roots.
  std::vector<GameObject*> roots = _roots;
  for (GameObject* root : roots) DeleteTree(root);
  _owned.clear();
}

Scene* Scene::Active() { return g_active; }
void Scene::SetActive(Scene* scene) { g_active = scene; }

GameObject* Scene::CreateGameObject(std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
  GameObject* go = owned.get();
  _owned.emplace(go, std::move(owned));
  _roots.push_back(go);
  // A new object needs a number, but the others keep their relative order, so _orderVersion stays
  // as it is.
  _numbered = false;
  return go;
}

void Scene::HierarchyMoved() {
  ++_orderVersion;
  _numbered = false;
}

// Depth-first walk with an explicit stack. Roots and children are pushed in reverse so that the
// first one is popped first: with roots A and D, and B and C under A, the numbers are A 0, B 1, C
// 2, D 3.
void Scene::NumberHierarchy() const {
  int next = 0;
  std::vector<const Transform*> stack;
  for (auto root = _roots.rbegin(); root != _roots.rend(); ++root) stack.push_back((*root)->transform());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->_hierarchyIndex = next++;
    const auto& children = t->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(*child);
  }
  _numbered = true;
}

int Scene::HierarchyIndex(const GameObject* go) const {
  if (!go || go->_scene != this) return -1;
  if (!_numbered) NumberHierarchy();
  return go->_hierarchyIndex;
}

void Scene::AddRoot(GameObject* go) {
  if (std::find(_roots.begin(), _roots.end(), go) == _roots.end()) _roots.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) { _roots.erase(std::remove(_roots.begin(), _roots.end(), go), _roots.end()); }

GameObject* Scene::Find(const std::string& name) const {
  // An inactive object ends the search of its whole subtree, so neither it nor its descendants can
  // be found by name.
  std::function<GameObject*(GameObject*)> search = [&](GameObject* go) -> GameObject* {
    if (!go->ActiveInHierarchy()) return nullptr;
    if (go->Name() == name) return go;
    for (Transform* child : go->transform()->Children())
      if (GameObject* found = search(child->gameObject())) return found;
    return nullptr;
  };
  for (GameObject* root : _roots)
    if (GameObject* found = search(root)) return found;
  return nullptr;
}

// Brings one component in line with its object's activity and its own enabled flag. It can be
// called repeatedly: _awoken and _on record what has already run, so a call that finds nothing
// changed runs no hook. Components of an inactive object are switched off if needed and are not
// awoken yet.
void Scene::RefreshComponent(Component* c) {
  if (!_live || _suspended > 0 || c->_destroyed) return;
  GameObject* go = c->gameObject();
  if (go->_destroying) return;
  if (!go->ActiveInHierarchy()) {
    if (c->_on) {
      SwitchOff(c);
      c->OnDisable();
    }
    return;
  }
  if (!c->_awoken) {
    c->_awoken = true;
    // The slot is taken before Awake with the phase bits alone; without SlotOn, RunPhase passes
    // over it until the component is switched on.
    if (c->ReceivesUpdates()) {
      c->_updateIndex = static_cast<int>(_updatables.size());
      _updatables.push_back(c);
      _slotFlags.push_back(c->_phases);
    }
    c->Awake();
    // Awake can itself deactivate the object, in which case OnEnable must not follow; a later
    // refresh picks it up from here.
    if (c->_destroyed || go->_destroying || !go->ActiveInHierarchy()) return;
  }
  bool want = c->Enabled();
  if (want && !c->_on) {
    // Set before OnEnable runs, so a refresh triggered from inside that hook doesn't enable the
    // component a second time.
    c->_on = true;
    if (c->_updateIndex >= 0) _slotFlags[c->_updateIndex] |= SlotOn;
    // _startQueued keeps a component that is toggled off and on before its Start from being queued
    // twice.
    if (c->ReceivesUpdates() && !c->_started && !c->_startQueued) {
      c->_startQueued = true;
      _pendingStart.emplace_back(c);
    }
    c->OnEnable();
  } else if (!want && c->_on) {
    SwitchOff(c);
    c->OnDisable();
  }
}

void Scene::SwitchOff(Component* c) {
  c->SwitchOff();
  // The slot is checked to hold this very component before its flag is cleared. The phase bits
  // stay, so switching on again only has to add SlotOn.
  if (c->_updateIndex >= 0 && c->_updateIndex < static_cast<int>(_slotFlags.size()) &&
      _updatables[c->_updateIndex] == c)
    _slotFlags[c->_updateIndex] &= static_cast<uint8_t>(~SlotOn);
}

void Scene::WakeTree(GameObject* go) {
  // Both loops use indices and read the size again on each pass, since the hooks they run may add
  // components or children.
  for (size_t i = 0; i < go->_components.size(); ++i) RefreshComponent(go->_components[i]);
  for (size_t i = 0; i < go->transform()->Children().size(); ++i)
    WakeTree(go->transform()->Children()[i]->gameObject());
}

void Scene::ResumeLifecycle(GameObject* root) {
  // Suspensions nest: with a count of 2 this call only lowers it to 1, and the call that reaches 0
  // wakes the tree it was given.
  if (_suspended > 0) --_suspended;
  if (_suspended == 0 && root) WakeTree(root);
}

// Builds the structure of the copy only: objects, empty components and links. Field values are
// left to Instantiate, which copies them from pairs once map knows the whole tree.
GameObject* Scene::CloneTree(const GameObject* source, Transform* parent,
                             std::unordered_map<const Object*, Object*>& map,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject* copy = CreateGameObject(source->Name());
  copy->_activeSelf = source->_activeSelf;
  copy->_layer = source->_layer;
  map[source] = copy;
  map[source->transform()] = copy->transform();
  pairs.emplace_back(source->transform(), copy->transform());
  if (parent) {
    // CreateGameObject has listed the copy as a root. The links are then set directly, as there is
    // no world position to preserve yet.
    RemoveRoot(copy);
    copy->transform()->_parent = parent;
    parent->_children.push_back(copy->transform());
  }
  // Starts at 1 because the copy comes with its own transform, which was paired above.
  for (size_t i = 1; i < source->_components.size(); ++i) {
    const Component* original = source->_components[i];
    Component* c = TypeRegistry::CreateComponent(original->TypeName());
    if (!c) {
      Log::Error(std::string("Can't clone component of unknown type ") + original->TypeName() + " on " + source->Name());
      continue;
    }
    c->_gameObject = copy;
    copy->_components.push_back(c);
    ++copy->_componentsVersion;
    map[original] = c;
    pairs.emplace_back(original, c);
  }
  for (Transform* child : source->transform()->Children()) CloneTree(child->gameObject(), copy->transform(), map, pairs);
  return copy;
}

GameObject* Scene::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                               std::unordered_map<const Object*, Object*>* mapping) {
  if (!original) return nullptr;
  SuspendLifecycle();
  std::unordered_map<const Object*, Object*> localMap;
  auto& map = mapping ? *mapping : localMap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject* root = CloneTree(original, nullptr, map, pairs);
  CloneContext ctx;
  ctx.map = map;
  // Runs after the whole tree exists, so a reference to an object cloned later can already be
  // translated to its copy.
  for (auto& pair : pairs) {
    // Plain names rather than a structured binding: clang 14 lets no lambda capture one.
    Component* copy = pair.second;
    Component* src = const_cast<Component*>(pair.first);
    reflection::CopyObject([&](Visitor& v) { copy->Reflect(v); }, [&](Visitor& v) { src->Reflect(v); }, ctx);
  }
  root->SetName(original->Name() + "(Clone)");
  if (parent) {
    if (worldPositionStays) {
      // Keeps the original's world position and rotation under the new parent. Scale isn't
      // converted: the copied local scale is now multiplied by the new parent's.
      Vector3 p = original->transform()->Position();
      Quaternion q = original->transform()->Rotation();
      root->transform()->SetParent(parent, false);
      root->transform()->SetPositionAndRotation(p, q);
    } else {
      root->transform()->SetParent(parent, false);
    }
  } else if (original->transform()->Parent()) {
    // The copied local values were relative to the original's parent, which the copy lacks. With
    // that parent at x 10, unrotated and unscaled, and a local x of 1, the copy is placed at 11
    // instead of 1.
    root->transform()->SetPositionAndRotation(original->transform()->Position(), original->transform()->Rotation());
  }
  // Activity is settled while the lifecycle is still suspended, so Awake first runs in
  // ResumeLifecycle, with fields, parent and position in place.
  root->RefreshActiveInHierarchy();
  ResumeLifecycle(root);
  return root;
}

void Scene::Destroy(Object* object, float delay) {
  if (!object) return;
  // A negative delay counts as 0. At time 12.5 a delay of 2 makes the object due at 14.5; the
  // flush skips it if its Ref gives null by then.
  _pendingDestroy.push_back({Ref<Object>(object), Time::TimeAsDouble() + std::max(0.f, delay)});
}

void Scene::DestroyImmediate(Object* object) { DestroyNow(object); }

void Scene::FlushDestroyed() {
  // Hooks may destroy more objects; those due now go in the same flush.
  for (int round = 0; round < 16 && !_pendingDestroy.empty(); ++round) {
    double now = Time::TimeAsDouble();
    std::vector<PendingDestroy> due, later;
    for (auto& p : _pendingDestroy) (p.dueTime <= now ? due : later).push_back(std::move(p));
    // Put back before any hook runs, so hooks can queue further objects without disturbing the
    // list being walked.
    _pendingDestroy = std::move(later);
    if (due.empty()) break;
    for (auto& p : due)
      if (Object* o = p.object.Get()) DestroyNow(o);
  }
  // Closes the null slots, keeping the order: A, null, B becomes A, B, and B's _updateIndex goes
  // from 2 to 1. Flags move along with their components.
  if (_updatablesHaveHoles) {
    size_t out = 0;
    for (size_t i = 0; i < _updatables.size(); ++i)
      if (Component* c = _updatables[i]) {
        c->_updateIndex = static_cast<int>(out);
        _slotFlags[out] = _slotFlags[i];
        _updatables[out++] = c;
      }
    _updatables.resize(out);
    _slotFlags.resize(out);
    _updatablesHaveHoles = false;
  }
}

// Sorts by kind, and ignores null as well as objects belonging to another scene.
void Scene::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->_scene == this) DestroyGameObject(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->gameObject() && c->gameObject()->_scene == this) DestroyComponent(c);
  }
}

void Scene::RunDestroyHooks(GameObject* go) {
  // Marked before its hooks run, so RefreshComponent won't wake or enable anything on this object
  // meanwhile. Parents get their hooks before their children.
  go->_destroying = true;
  for (size_t i = 0; i < go->_components.size(); ++i) {
    Component* c = go->_components[i];
    c->_destroying = true;
    if (c->_on) {
      SwitchOff(c);
      c->OnDeactivatedInHierarchy();
      c->OnDisable();
    }
    if (c->_awoken) c->OnDestroy();
  }
  for (size_t i = 0; i < go->transform()->Children().size(); ++i)
    RunDestroyHooks(go->transform()->Children()[i]->gameObject());
}

void Scene::DestroyGameObject(GameObject* go) {
  // Stops a hook that destroys its own object again from starting a second teardown.
  if (go->_destroying) return;
  if (_live) RunDestroyHooks(go);
  go->_destroying = true;
  // Unlinked only after the hooks, which therefore still see the object in its place in the
  // hierarchy.
  Transform* t = go->transform();
  if (t->_parent) {
    auto& siblings = t->_parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->_parent = nullptr;
  } else {
    RemoveRoot(go);
  }
  DeleteTree(go);
}

void Scene::Unregister(Component* c) {
  c->_destroyed = true;
  if (c->_updateIndex >= 0 && c->_updateIndex < static_cast<int>(_updatables.size()) &&
      _updatables[c->_updateIndex] == c) {
    // The slot is nulled rather than erased, so a phase loop in progress keeps its indices. Zero
    // flags make RunPhase skip it.
    _updatables[c->_updateIndex] = nullptr;
    _slotFlags[c->_updateIndex] = 0;
    _updatablesHaveHoles = true;
  }
  c->_updateIndex = -1;
}

void Scene::DeleteTree(GameObject* go) {
  // Children go first, from a copy of the list. Erasing the _owned entry at the end is what
  // deletes the object.
  std::vector<Transform*> children = go->transform()->Children();
  for (Transform* child : children) DeleteTree(child->gameObject());
  for (Component* c : go->_components) Unregister(c);
  RemoveRoot(go);
  _owned.erase(go);
}

void Scene::DestroyComponent(Component* c) {
  // A transform can't be destroyed on its own; it goes with its object.
  if (dynamic_cast<Transform*>(c) || c->_destroyed) return;
  GameObject* go = c->gameObject();
  if (_live) {
    c->_destroying = true;
    if (c->_on) {
      SwitchOff(c);
      c->OnDeactivatedInHierarchy();
      c->OnDisable();
    }
    if (c->_awoken) c->OnDestroy();
  }
  Unregister(c);
  go->_components.erase(std::remove(go->_components.begin(), go->_components.end(), c), go->_components.end());
  ++go->_componentsVersion;
  delete c;
}

void Scene::UnloadNonPersistent() {
  std::vector<GameObject*> roots = _roots;
  for (GameObject* root : roots)
    if (!root->_persistent) DestroyGameObject(root);
}

void Scene::Clear() {
  std::vector<GameObject*> roots = _roots;
  // Destroy hooks may delete other roots, so each saved pointer is looked up in _owned before it
  // is used.
  for (GameObject* root : roots)
    if (_owned.count(root)) DestroyGameObject(root);
  _pendingDestroy.clear();
  // The queue has just been emptied, so this only closes the null slots.
  FlushDestroyed();
}

void Scene::RunStarts() {
  if (_pendingStart.empty()) return;
  std::vector<Ref<Component>> pending;
  // Taken out of the member first, so components queued by a Start wait for the next call.
  pending.swap(_pendingStart);
  for (auto& ref : pending) {
    Component* c = ref.Get();
    if (!c || c->_started) continue;
    if (c->IsActiveAndEnabled()) {
      c->_started = true;
      c->_startQueued = false;
      c->Start();
    } else {
      // Not active now, so it stays queued, with _startQueued still set, and is tried again on the
      // next call.
      _pendingStart.push_back(ref);
    }
  }
  // What is queued now (retries, and components woken by those starts) goes back into the
  // old list in its order, so the list keeps its room and a frame allocates nothing for it.
  pending.clear();
  for (auto& ref : _pendingStart) pending.push_back(std::move(ref));
  _pendingStart.swap(pending);
}

void Scene::RunPhase(uint8_t phase, void (Component::*hook)()) {
  // Behaviours woken during the walk wait for the next frame, as they always did.
  const uint8_t wanted = phase | SlotOn;
  const size_t count = _updatables.size();
  for (size_t i = 0; i < count && i < _updatables.size(); ++i) {
    if ((_slotFlags[i] & wanted) != wanted) continue;
    Component* c = _updatables[i];
    // The flags don't record whether Start has run, so that is checked on the component itself.
    if (c && c->_started && c->_on && c->IsActiveAndEnabled()) (c->*hook)();
  }
}

void Scene::RunFixedUpdate() { RunPhase(PhaseFixed, &Component::FixedUpdate); }
void Scene::RunUpdate() { RunPhase(PhaseUpdate, &Component::Update); }
void Scene::RunLateUpdate() { RunPhase(PhaseLate, &Component::LateUpdate); }

void Scene::BroadcastApplicationPause(bool paused) {
  size_t count = _updatables.size();
  for (size_t i = 0; i < count && i < _updatables.size(); ++i)
    if (Component* c = _updatables[i]; c && c->_on) c->OnApplicationPause(paused);
}
void Scene::BroadcastApplicationFocus(bool focused) {
  size_t count = _updatables.size();
  for (size_t i = 0; i < count && i < _updatables.size(); ++i)
    if (Component* c = _updatables[i]; c && c->_on) c->OnApplicationFocus(focused);
}
// Unlike pause and focus, this also reaches components that are switched off, as long as they have
// been awoken.
void Scene::BroadcastApplicationQuit() {
  size_t count = _updatables.size();
  for (size_t i = 0; i < count && i < _updatables.size(); ++i)
    if (Component* c = _updatables[i]; c && c->_awoken) c->OnApplicationQuit();
}

}  // namespace engine
