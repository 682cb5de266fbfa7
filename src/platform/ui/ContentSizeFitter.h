#pragma once
// Resizes its own object to the size its layout elements ask for (a text's length, a
// column's content), along each axis that is not left unconstrained.
#include "platform/scene/Behaviour.h"
#include "platform/ui/ILayoutController.h"

namespace engine {

class RectTransform;

class ContentSizeFitter final : public Behaviour, public ILayoutController {
  ENGINE_TYPE(ContentSizeFitter)

 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  void Reflect(Visitor& v) override;

  FitMode Fit(int axis) const { return _fit[axis == 1]; }
  void SetFit(int axis, FitMode mode) { _fit[axis == 1] = mode; }

  void SetLayout(int axis) override;
  bool ControlsSelf() const override { return true; }

 private:
  FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ContentSizeFitter::FitMode,
                  {"Unconstrained", engine::ContentSizeFitter::FitMode::Unconstrained},
                  {"MinSize", engine::ContentSizeFitter::FitMode::MinSize},
                  {"PreferredSize", engine::ContentSizeFitter::FitMode::PreferredSize})
