#pragma once
// The components of one kind that are on (awake, active and enabled) in one live scene, in
// scene order: the order a depth-first walk of the scene finds them in (see
// Scene::HierarchyIndex; components of one object in their order on it). Components add
// themselves from OnEnable and leave from OnDisable, which also runs before they are
// destroyed, so a frame reads the list instead of walking the whole scene. The list sorts
// itself again only after additions or after objects moved in the hierarchy.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

template <class T>
class EnabledComponents {
 public:
  explicit EnabledComponents(const Scene& scene) : _scene(&scene) {}

  // Components of other scenes are refused: each scene keeps its own lists.
  void Add(T* component) {
    if (!component || !component->gameObject() || component->gameObject()->GetScene() != _scene) return;
    if (std::find(_items.begin(), _items.end(), component) != _items.end()) return;
    _items.push_back(component);
    _sorted = false;
  }
  // Removing keeps the others in order.
  void Remove(const T* component) {
    auto it = std::find(_items.begin(), _items.end(), component);
    if (it != _items.end()) _items.erase(it);
  }

  bool Contains(const T* component) const {
    return std::find(_items.begin(), _items.end(), component) != _items.end();
  }
  bool Empty() const { return _items.empty(); }
  size_t Size() const { return _items.size(); }

  const std::vector<T*>& InSceneOrder() const {
    if (!_sorted || _sortedAtVersion != _scene->HierarchyOrderVersion()) Sort();
    return _items;
  }

 private:
  void Sort() const {
    std::vector<std::pair<std::pair<int, int>, T*>> keyed;
    keyed.reserve(_items.size());
    for (T* c : _items) {
      GameObject* go = c->gameObject();
      const auto& own = go->Components();
      const int slot = static_cast<int>(std::find(own.begin(), own.end(), c) - own.begin());
      keyed.push_back({{_scene->HierarchyIndex(go), slot}, c});
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) _items[i] = keyed[i].second;
    _sorted = true;
    _sortedAtVersion = _scene->HierarchyOrderVersion();
  }

  const Scene* _scene;
  mutable std::vector<T*> _items;
  mutable bool _sorted = true;
  mutable uint64_t _sortedAtVersion = 0;
};

}  // namespace engine
