/*
 * Combines the settings of the canvas groups on and above an object: alphas are multiplied, while
 * interaction and raycast blocking need the consent of each group that counts. One upward walk
 * serves all three questions and ends at a group that ignores its parents.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
// Calls f for each enabled group from the object upwards until one ignores its parents.
// Interface objects carry a rectangle, which keeps the list of groups above it.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
  if (const RectTransform* rect = RectTransform::Of(go)) {
    int stopAfter = -1;
    for (const RectTransform::GroupEntry& entry : rect->CanvasGroupsAbove()) {
      // Other groups on the stopping level still count: with stopAfter 2, entries of level 2 are
      // visited and the first of level 3 ends the walk.
      if (stopAfter >= 0 && entry.level > stopAfter) return;
      const CanvasGroup& g = *entry.group;
      if (!g.IsActiveAndEnabled()) continue;
      f(g);
      if (g.IgnoreParentGroups() && stopAfter < 0) stopAfter = entry.level;
    }
    return;
  }
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->IsActiveAndEnabled()) continue;
      f(*g);
      // Only remembered here, so that the remaining groups on the same object are still applied.
      stop = stop || g->IgnoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

void CanvasGroup::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("alpha", _alpha);
  v("interactable", _interactable);
  v("blocksRaycasts", _blocksRaycasts);
  v("ignoreParentGroups", _ignoreParentGroups);
}

float CanvasGroup::GroupAlpha(const GameObject* gameObject) {
  // An object without groups stays at 1; two groups of 0.5 give 0.25.
  float alpha = 1.f;
  ForEachGroup(gameObject, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* gameObject) {
  bool allowed = true;
  ForEachGroup(gameObject, [&](const CanvasGroup& g) { allowed = allowed && g.Interactable(); });
  return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* gameObject) {
  bool blocks = true;
  ForEachGroup(gameObject, [&](const CanvasGroup& g) { blocks = blocks && g.BlocksRaycasts(); });
  return blocks;
}

}  // namespace engine
