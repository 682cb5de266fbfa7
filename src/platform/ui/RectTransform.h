#pragma once
// The rectangle of a user-interface object, kept beside its Transform. The rectangle is
// placed inside the parent's rectangle: the anchors mark fractions of the parent (equal
// anchors pin a point, different ones stretch), sizeDelta is how much bigger than the anchor
// span it is, and anchoredPosition moves its pivot away from the anchor point that matches
// the pivot. Values are canvas units; the canvas turns them into screen pixels through its
// scale factor. The root rectangle of a canvas is the whole screen. The transform's local
// scale multiplies the size of the rectangle and everything below it; rotation is not
// applied to user-interface rectangles.
#include <vector>

#include "platform/math/Rect.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiStructure.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ILayoutElement;
class LayoutElement;

class RectTransform final : public Component {
  ENGINE_TYPE(RectTransform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  void Reflect(Visitor& v) override;

  // The object's rect transform, added when it has none (null for a null object).
  static RectTransform* Ensure(GameObject* gameObject);
  // The object's rect transform or null, looked up by type name rather than by a cast.
  static RectTransform* Of(const GameObject* gameObject);

  const Vector2& AnchorMin() const { return _anchorMin; }
  const Vector2& AnchorMax() const { return _anchorMax; }
  const Vector2& Pivot() const { return _pivot; }
  const Vector2& AnchoredPosition() const { return _anchoredPosition; }
  const Vector2& SizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(const Vector2& v) { _anchorMin = v; }
  void SetAnchorMax(const Vector2& v) { _anchorMax = v; }
  void SetAnchors(const Vector2& min, const Vector2& max) { _anchorMin = min, _anchorMax = max; }
  void SetPivot(const Vector2& v) { _pivot = v; }
  void SetAnchoredPosition(const Vector2& v) { _anchoredPosition = v; }
  void SetSizeDelta(const Vector2& v) { _sizeDelta = v; }

  // The rectangle in its own units, relative to the pivot (x = -pivot.x * width).
  Rect rect() const;
  // The screen-pixel corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // The rectangle on screen in pixels.
  Rect ScreenRect() const;
  // Where the pivot is on screen, in pixels. Setting it moves anchoredPosition so the pivot
  // lands there (a root canvas covers the screen and cannot move).
  Vector2 ScreenPosition() const;
  void SetScreenPosition(const Vector2& screenPoint);
  // Screen pixels per unit of this rectangle (canvas scale times the local scales).
  Vector2 PixelScale() const;
  // The rect transform of the parent object, or null. Kept from call to call while the
  // interface tree keeps its shape: the layout and every drawn rectangle ask for it at each
  // level above them, many times a frame.
  RectTransform* ParentRect() const;

  // The layout elements on this object in component order (each a component, and a
  // LayoutElement when it is one), kept while the interface tree keeps its shape.
  struct ElementEntry {
    const Component* component = nullptr;
    const ILayoutElement* element = nullptr;
    const LayoutElement* layoutElement = nullptr;
  };
  const std::vector<ElementEntry>& LayoutElements() const;

  // The canvas groups on this object and every object above it, nearest first, each with
  // how many levels up it sits; kept while the interface tree keeps its shape.
  struct GroupEntry {
    const CanvasGroup* group = nullptr;
    int level = 0;
  };
  const std::vector<GroupEntry>& CanvasGroupsAbove() const;

  // Sets sizeDelta so the size along the axis becomes `size` with the anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one parent edge, `inset` units in from it, `size` long along
  // that axis (what layout groups use to place their children).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

 private:
  struct Placement {
    Vector2 pivotOnScreen{0.f};
    Vector2 scale{1.f};
    Rect local;
  };
  Placement Place() const;

  // Where this rectangle sits in the tree, worked out again once the tree changes shape.
  struct TreePlace {
    UiStructure::Stamp stamp;
    RectTransform* parentRect = nullptr;
    Canvas* canvas = nullptr;  // on this object
  };
  const TreePlace& Tree() const;

  mutable TreePlace _tree;
  mutable UiStructure::Stamp _elementsStamp;
  mutable std::vector<ElementEntry> _elements;
  mutable UiStructure::Stamp _groupsStamp;
  mutable std::vector<GroupEntry> _groups;
  UiStructure::Member _member;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition{0.f, 0.f};
  Vector2 _sizeDelta{100.f, 100.f};
};

}  // namespace engine
