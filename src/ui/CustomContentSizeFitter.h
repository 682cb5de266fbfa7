#pragma once
// Sizes its rectangle from another rectangle's minimum or preferred size plus padding,
// along each axis that is not left unconstrained (a label's backing that grows with the
// label). As a screen component it lays itself out again at the end of a show's frame.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/RectTransform.h"
#include "ui/IScreenComponent.h"

class CustomContentSizeFitter : public engine::Behaviour, public engine::ILayoutController, public IScreenComponent {
  ENGINE_TYPE(CustomContentSizeFitter)

 public:
  using FitMode = engine::ContentSizeFitter::FitMode;

  void Reflect(engine::Visitor& v) override;

  FitMode HorizontalFit() const { return _horizontalFit; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return _verticalFit; }
  void SetVerticalFit(FitMode mode);
  engine::RectTransform* CurrentRectTransform() const;
  engine::RectTransform* SourceRectTransform() const;

  void SetLayout(int axis) override;
  bool ControlsSelf() const override { return true; }
  // Lays the rectangle out again now.
  void SetDirty();
  // How many times a new layout was asked for.
  int DirtyCount() const { return _dirtyCount; }

  void Show() override;
  void Hide() override;

 protected:
  void OnEnable() override { SetDirty(); }

 private:
  FitMode _horizontalFit = FitMode::Unconstrained;
  FitMode _verticalFit = FitMode::Unconstrained;
  engine::Ref<engine::RectTransform> _sourceRect;
  float _horizontalPadding = 0.f;
  float _verticalPadding = 0.f;
  int _dirtyCount = 0;
};
