#pragma once
// A component that sizes rectangles during a layout pass: layout groups place their
// children, size fitters resize their own object. Widths are settled for the whole tree
// before heights, since wrapped text is only as tall as its width lets it be.
namespace engine {

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  // axis 0 is the width, 1 the height.
  virtual void SetLayout(int axis) = 0;
  // Controllers of their own object run before the ones placing its children.
  virtual bool ControlsSelf() const { return false; }
};

}  // namespace engine
