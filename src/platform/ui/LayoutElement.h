#pragma once
// Overrides the sizes an object asks layout groups for. Values below 0 leave the question
// to the object's other elements (its text or image); it outranks them otherwise.
#include "platform/scene/Behaviour.h"
#include "platform/ui/ILayoutElement.h"

namespace engine {

class LayoutElement final : public Behaviour, public ILayoutElement {
  ENGINE_TYPE(LayoutElement)

 public:
  void Reflect(Visitor& v) override;

  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool on) { _ignoreLayout = on; }
  void SetMinSize(int axis, float size) { _min[Axis(axis)] = size; }
  void SetPreferredSize(int axis, float size) { _preferred[Axis(axis)] = size; }
  void SetFlexibleSize(int axis, float size) { _flexible[Axis(axis)] = size; }
  void SetLayoutPriority(int priority) { _priority = priority; }

  float MinSize(int axis) const override { return _ignoreLayout ? -1.f : _min[Axis(axis)]; }
  float PreferredSize(int axis) const override { return _ignoreLayout ? -1.f : _preferred[Axis(axis)]; }
  float FlexibleSize(int axis) const override { return _ignoreLayout ? -1.f : _flexible[Axis(axis)]; }
  int LayoutPriority() const override { return _priority; }

 private:
  static int Axis(int axis) { return axis == 1 ? 1 : 0; }

  bool _ignoreLayout = false;
  Vector2 _min{-1.f};
  Vector2 _preferred{-1.f};
  Vector2 _flexible{-1.f};
  int _priority = 1;
};

}  // namespace engine
