#pragma once
// A component that tells layout groups and size fitters how big its object wants to be.
// A negative value means "no opinion"; among several elements on one object the one with
// the highest priority that has an opinion wins.
#include "platform/ui/UiStructure.h"

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // axis 0 is the width, 1 the height.
  virtual float MinSize(int axis) const { return -1.f; }
  virtual float PreferredSize(int axis) const { return -1.f; }
  virtual float FlexibleSize(int axis) const { return -1.f; }
  virtual int LayoutPriority() const { return 0; }

 private:
  UiStructure::Member _uiMember;
};

}  // namespace engine
