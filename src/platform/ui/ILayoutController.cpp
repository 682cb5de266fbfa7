#include "platform/ui/ILayoutController.h"

#include "platform/scene/Component.h"

namespace engine {
namespace {
std::vector<ILayoutController*>& LayoutControllers() {
  // Never freed: controllers of objects torn down at exit still take themselves off it.
  static auto* controllers = new std::vector<ILayoutController*>();
  return *controllers;
}
}  // namespace

ILayoutController::ILayoutController() {
  _slot = LayoutControllers().size();
  LayoutControllers().push_back(this);
}

ILayoutController::ILayoutController(const ILayoutController&) : ILayoutController() {}

// Removing swaps the last controller into the freed place.
ILayoutController::~ILayoutController() {
  auto& all = LayoutControllers();
  ILayoutController* last = all.back();
  all[_slot] = last;
  last->_slot = _slot;
  all.pop_back();
}

const std::vector<ILayoutController*>& ILayoutController::All() { return LayoutControllers(); }

// Asked only once the object is fully made, so the cast sees its whole type.
const Component* ILayoutController::AsComponent() {
  if (!_componentFound) {
    _component = dynamic_cast<const Component*>(this);
    _componentFound = true;
  }
  return _component;
}

}  // namespace engine
