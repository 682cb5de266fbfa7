#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
// A controller under the root and where a depth-first walk from the root meets it: the
// sibling index at each level below the root, then -1 (an object comes before its
// children), then 0 for controllers of their own object and 1 for the others, then the
// component's place on its object.
struct Found {
  ILayoutController* controller = nullptr;
  std::vector<int> key;
};

// Fills `key` and answers true when the component sits on an active object at or below
// `root`.
bool PlaceUnder(const Component* c, const Transform* root, std::vector<int>& key) {
  key.clear();
  const Transform* t = c->transform();
  for (; t && t != root; t = t->Parent()) key.push_back(t->GetSiblingIndex());
  if (t != root) return false;
  std::reverse(key.begin(), key.end());
  return true;
}

void Collect(const Transform* root, std::vector<Found>& found, size_t& count) {
  count = 0;
  for (ILayoutController* controller : ILayoutController::All()) {
    const Component* c = controller->AsComponent();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (count == found.size()) found.emplace_back();
    Found& f = found[count];
    if (!PlaceUnder(c, root, f.key)) continue;
    const auto& own = c->gameObject()->Components();
    f.key.push_back(-1);
    f.key.push_back(controller->ControlsSelf() ? 0 : 1);
    f.key.push_back(static_cast<int>(std::find(own.begin(), own.end(), c) - own.begin()));
    f.controller = controller;
    ++count;
  }
  std::sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count),
            [](const Found& a, const Found& b) { return a.key < b.key; });
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->gameObject() || !root->gameObject()->ActiveInHierarchy()) return;
  // Kept from pass to pass so the keys keep their room; the controllers are copied out
  // before any runs, so a controller may start a pass of its own.
  static std::vector<Found> found;
  size_t count = 0;
  Collect(root->gameObject()->transform(), found, count);
  std::vector<ILayoutController*> controllers;
  controllers.reserve(count);
  for (size_t i = 0; i < count; ++i) controllers.push_back(found[i].controller);
  for (int axis = 0; axis < 2; ++axis) {
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
      if ((*it)->ControlsSelf()) (*it)->SetLayout(axis);
    for (ILayoutController* c : controllers) c->SetLayout(axis);
  }
}

}  // namespace engine
