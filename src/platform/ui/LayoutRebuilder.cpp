#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
void Collect(GameObject* go, std::vector<ILayoutController*>& out) {
  if (!go->ActiveInHierarchy()) return;
  std::vector<ILayoutController*> others;
  for (Component* c : go->Components()) {
    auto* controller = dynamic_cast<ILayoutController*>(c);
    if (!controller || !c->IsActiveAndEnabled()) continue;
    (controller->ControlsSelf() ? out : others).push_back(controller);
  }
  out.insert(out.end(), others.begin(), others.end());
  for (Transform* child : go->transform()->Children()) Collect(child->gameObject(), out);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->gameObject()) return;
  std::vector<ILayoutController*> controllers;
  Collect(root->gameObject(), controllers);
  for (int axis = 0; axis < 2; ++axis) {
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
      if ((*it)->ControlsSelf()) (*it)->SetLayout(axis);
    for (ILayoutController* c : controllers) c->SetLayout(axis);
  }
}

}  // namespace engine
