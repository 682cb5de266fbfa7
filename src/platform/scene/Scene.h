#pragma once
// Owns scene objects and runs their lifecycle. A live scene calls the hooks of its
// components; an inert scene (the resource store's templates) only holds objects.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneAttachment.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, bool live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that new objects, lookups and clones go to.
  static Scene* Active();
  static void SetActive(Scene* scene);

  const std::string& Name() const { return _name; }
  bool IsLive() const { return _live; }

  GameObject* CreateGameObject(std::string name);
  const std::vector<GameObject*>& Roots() const { return _roots; }
  GameObject* Find(const std::string& name) const;
  size_t ObjectCount() const { return _owned.size(); }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* root : _roots)
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> all;
    for (GameObject* root : _roots)
      for (T* found : root->GetComponentsInChildren<T>(includeInactive)) all.push_back(found);
    return all;
  }

  // Deep clone; references inside the cloned hierarchy point to the copies. The map of
  // originals to copies is returned through mapping when given.
  GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                          std::unordered_map<const Object*, Object*>* mapping = nullptr);

  // Destruction is deferred to FlushDestroyed (end of frame), after delay seconds of scaled time.
  void Destroy(Object* object, float delay = 0.f);
  void DestroyImmediate(Object* object);
  void FlushDestroyed();
  // Destroys every root object that is not marked to survive scene changes.
  void UnloadNonPersistent();
  // Destroys everything, running the destruction hooks.
  void Clear();

  // While suspended, new components are not woken up; Resume wakes the given hierarchy.
  void SuspendLifecycle() { ++_suspended; }
  void ResumeLifecycle(GameObject* root);

  // Frame phases, called by the engine loop.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();

  // Brings a component's awake/enabled state in line with its object's activity.
  void RefreshComponent(Component* component);

  // Where the object comes in a depth-first walk of the scene: roots in order, each object
  // before its children, children in sibling order. Objects are numbered again on demand
  // after some were added or moved, so lists kept in scene order can sort by it.
  int HierarchyIndex(const GameObject* go) const;
  // Changes whenever objects already in the scene may have changed places in that walk
  // (re-parenting, sibling order). Adding or removing objects keeps the others' order.
  uint64_t HierarchyOrderVersion() const { return _orderVersion; }

  // The scene's attachment of type T, made from the scene (T(Scene&)) on first use.
  template <class T>
  T& Attachment() {
    if (T* found = FindAttachment<T>()) return *found;
    auto made = std::make_unique<T>(*this);
    T* attachment = made.get();
    _attachments.push_back(std::move(made));
    return *attachment;
  }
  // The same, or null when it was never made.
  template <class T>
  T* FindAttachment() const {
    for (const auto& a : _attachments)
      if (auto* t = dynamic_cast<T*>(a.get())) return t;
    return nullptr;
  }

 private:
  friend class Transform;
  friend class Object;
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);
  void DestroyNow(Object* object);
  void DestroyGameObject(GameObject* go);
  void DestroyComponent(Component* component);
  void RunDestroyHooks(GameObject* go);
  void DeleteTree(GameObject* go);
  void Unregister(Component* component);
  void WakeTree(GameObject* go);
  // An object changed place among the others (new parent, new sibling index).
  void HierarchyMoved();
  void NumberHierarchy() const;
  GameObject* CloneTree(const GameObject* source, Transform* parent, std::unordered_map<const Object*, Object*>& map,
                        std::vector<std::pair<const Component*, Component*>>& pairs);
  // Runs one phase over the behaviours that are on and have it, in update-list order.
  void RunPhase(uint8_t phase, void (Component::*hook)());
  // The component stopped being on: OnDisable follows.
  void SwitchOff(Component* component);

  std::string _name;
  bool _live;
  int _suspended = 0;
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> _owned;
  std::vector<GameObject*> _roots;
  std::vector<Component*> _updatables;  // awake behaviours; destroyed ones leave null slots
  // Per slot of _updatables: the frame phases its type has (its own FixedUpdate, Update,
  // LateUpdate) and whether it is on, so a phase skips the others without touching them.
  std::vector<uint8_t> _slotFlags;
  bool _updatablesHaveHoles = false;
  std::vector<Ref<Component>> _pendingStart;
  struct PendingDestroy {
    Ref<Object> object;
    double dueTime;
  };
  std::vector<PendingDestroy> _pendingDestroy;
  uint64_t _orderVersion = 0;
  mutable bool _numbered = false;  // every object's hierarchy index is current
  std::vector<std::unique_ptr<SceneAttachment>> _attachments;
};

template <class T>
T* Instantiate(const T* original, Transform* parent) {
  if (!original || !original->gameObject()) return nullptr;
  Scene* scene = Scene::Active();
  if (!scene) return nullptr;
  std::unordered_map<const Object*, Object*> map;
  scene->Instantiate(original->gameObject(), parent, false, &map);
  auto it = map.find(original);
  return it == map.end() ? nullptr : dynamic_cast<T*>(it->second);
}

}  // namespace engine
