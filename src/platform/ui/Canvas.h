#pragma once
// The root of a user-interface tree drawn over the game, covering the screen. Each frame the
// renderer asks every enabled root canvas, lowest sorting order first, for its draw list;
// inside a canvas graphics are drawn in hierarchy order (parents before children, siblings
// by sibling index), so later ones cover earlier ones. A canvas inside another canvas is
// part of its parent's tree and list; switching such a canvas off hides its branch from
// drawing and from touches.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiStructure.h"

namespace engine {

class Graphic;
class RectTransform;

class Canvas final : public Behaviour {
  ENGINE_TYPE(Canvas)

 public:
  enum class RenderMode { ScreenSpaceOverlay };

  ~Canvas() override;
  void Reflect(Visitor& v) override;

  RenderMode GetRenderMode() const { return _renderMode; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // Canvas units to screen pixels: the canvas scaler's when the object has one, otherwise
  // the canvas's own factor (1 unless set).
  float ScaleFactor() const;
  void SetScaleFactor(float factor);

  // False for a canvas nested inside another canvas (kept while the tree keeps its shape).
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  RectTransform* rectTransform() const;

  // Places the children of layout groups and content size fitters in this canvas's tree.
  void UpdateLayout();
  // Active and enabled graphics of the tree, back to front. Which graphics and nested
  // canvases the tree holds, in what order, is kept while the tree keeps its shape; only
  // who is switched on is looked at each time.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // Lays the tree out and lists what to draw this frame.
  UiDrawList BuildDrawList();

  // Enabled root canvases, lowest sorting order first (equal orders keep enabling order).
  static std::vector<Canvas*> ActiveCanvases();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // One step of the tree in draw order: a nested canvas (hiding the steps up to `end` while it
  // is off) or a graphic.
  struct DrawStep {
    const Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    size_t end = 0;
  };
  const std::vector<DrawStep>& DrawSteps() const;

  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  float _scaleFactor = 1.f;
  mutable UiStructure::Stamp _rootStamp;
  mutable bool _isRoot = true;
  mutable UiStructure::Stamp _stepsStamp;
  mutable std::vector<DrawStep> _steps;
  UiStructure::Member _member;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Canvas::RenderMode, {"ScreenSpaceOverlay", engine::Canvas::RenderMode::ScreenSpaceOverlay})
