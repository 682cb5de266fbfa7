#pragma once
// Puts the children in a row or a column, `spacing` apart. With control child size the
// group sizes them: along the row they get between their minimum and preferred sizes as
// room allows, and what is left over goes to the flexible ones; across it they fill the
// height (or width) up to their preferred size, or all of it when flexible. Force expand
// makes every child flexible. Without control the children keep their own sizes.
#include "platform/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENGINE_TYPE(HorizontalOrVerticalLayoutGroup)

 public:
  void Reflect(Visitor& v) override;

  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  bool ControlChildSize(int axis) const { return _controlChildSize[axis == 1]; }
  void SetControlChildSize(int axis, bool on) { _controlChildSize[axis == 1] = on; }
  bool ChildForceExpand(int axis) const { return _childForceExpand[axis == 1]; }
  void SetChildForceExpand(int axis, bool on) { _childForceExpand[axis == 1] = on; }

  float MinSize(int axis) const override { return Totals(axis).min; }
  float PreferredSize(int axis) const override { return Totals(axis).preferred; }
  float FlexibleSize(int axis) const override { return Totals(axis).flexible; }
  void SetLayout(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

 private:
  struct Sizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  Sizes ChildSizes(const RectTransform* child, int axis) const;
  Sizes Totals(int axis) const;
  bool IsMainAxis(int axis) const { return (axis == 1) == _vertical; }

  bool _vertical;
  float _spacing = 0.f;
  bool _controlChildSize[2] = {false, false};
  bool _childForceExpand[2] = {false, false};
};

}  // namespace engine
