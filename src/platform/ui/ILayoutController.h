#pragma once
// A component that sizes rectangles during a layout pass: layout groups place their
// children, size fitters resize their own object. Widths are settled for the whole tree
// before heights, since wrapped text is only as tall as its width lets it be.
#include <cstddef>
#include <vector>

namespace engine {

class Component;

class ILayoutController {
 public:
  // Every controller that exists lists itself, so a layout pass visits the few controllers
  // instead of walking every object of a canvas.
  ILayoutController();
  ILayoutController(const ILayoutController&);
  ILayoutController& operator=(const ILayoutController&) { return *this; }
  virtual ~ILayoutController();

  // axis 0 is the width, 1 the height.
  virtual void SetLayout(int axis) = 0;
  // Controllers of their own object run before the ones placing its children.
  virtual bool ControlsSelf() const { return false; }

  // All controllers alive, in no particular order.
  static const std::vector<ILayoutController*>& All();
  // The component this controller is, found once (null when it is none).
  const Component* AsComponent();

 private:
  size_t _slot = 0;  // where this controller sits in the list of all
  const Component* _component = nullptr;
  bool _componentFound = false;
};

}  // namespace engine
