/*
 * Turns anchors, pivot, offset and size into a rectangle on screen. Place does the work: it climbs
 * through the parent rectangles to a root canvas, or to the screen bounds when there is none, and
 * builds each placement on the one above. Placements are worked out at every call, so a changed
 * field shows in the next query with nothing to mark dirty. What is kept between calls is the
 * result of tree lookups (parent, canvas, layout elements, canvas groups), each guarded by a
 * UiStructure stamp.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <cstring>

#include "platform/runtime/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutElement.h"

namespace engine {
namespace {

// "preset": "stretch" fills the parent: anchors at its corners, pivot in the middle, no
// offsets. It is read before the other fields, so those given beside it adjust the preset.
bool IsStretch(const RectTransform& r) {
  // Exact comparison: a rectangle that is off by any amount is saved without the preset, and its
  // own fields describe it.
  return r.AnchorMin() == Vector2(0, 0) && r.AnchorMax() == Vector2(1, 1) && r.Pivot() == Vector2(0.5f, 0.5f) &&
         r.AnchoredPosition() == Vector2(0, 0) && r.SizeDelta() == Vector2(0, 0);
}

const FieldOps PresetOps{
    [](const void* field, Json& out, SerializeContext&) {
      out = IsStretch(*static_cast<const RectTransform*>(field)) ? Json("stretch") : Json(nullptr);
    },
    [](void* field, const Json& in, LoadContext& ctx) {
      // Null is what the writer above puts out for a rectangle that is not stretched, so it has to
      // load without an error.
      if (in.is_null()) return;
      if (!in.is_string() || in.get<std::string>() != "stretch")
        return ctx.Error("unknown preset " + in.dump() + " (\"stretch\")");
      auto& r = *static_cast<RectTransform*>(field);
      r.SetAnchors({0, 0}, {1, 1});
      r.SetPivot({0.5f, 0.5f});
      r.SetAnchoredPosition({0, 0});
      r.SetSizeDelta({0, 0});
    },
    // The fields themselves are copied.
    [](void*, const void*, CloneContext&) {},
};

}  // namespace

void RectTransform::Reflect(Visitor& v) {
  // The preset has no field of its own; passing the whole object lets PresetOps reach all five
  // values through the setters.
  v.Visit("preset", this, PresetOps);
  v("anchorMin", _anchorMin);
  v("anchorMax", _anchorMax);
  v("pivot", _pivot);
  v("anchoredPosition", _anchoredPosition);
  v("sizeDelta", _sizeDelta);
}

RectTransform* RectTransform::Ensure(GameObject* gameObject) {
  if (!gameObject) return nullptr;
  if (auto* existing = Of(gameObject)) return existing;
  return gameObject->AddComponent<RectTransform>();
}

// The class is final and type names are unique (saved scenes find types by them), so the
// name marks exactly its objects; mostly the very same pointer, else a short compare.
RectTransform* RectTransform::Of(const GameObject* gameObject) {
  if (!gameObject) return nullptr;
  for (Component* c : gameObject->Components()) {
    // Empty slots in the component list are skipped, as TypeName needs a real object.
    if (!c) continue;
    const char* name = c->TypeName();
    if (name == StaticTypeName || std::strcmp(name, StaticTypeName) == 0) return static_cast<RectTransform*>(c);
  }
  return nullptr;
}

// The stamp is taken for the parent, not for this object. Without a scene it is not relied on, and
// the lookups run again at each call.
const RectTransform::TreePlace& RectTransform::Tree() const {
  GameObject* go = gameObject();
  Transform* t = transform();
  Transform* parent = t ? t->Parent() : nullptr;
  const UiStructure::Stamp now = UiStructure::Stamp::Now(go ? go->GetScene() : nullptr, parent);
  if (now.scene && now == _tree.stamp) return _tree;
  _tree.parentRect = parent ? Of(parent->gameObject()) : nullptr;
  _tree.canvas = go ? go->GetComponent<Canvas>() : nullptr;
  _tree.stamp = now;
  return _tree;
}

RectTransform* RectTransform::ParentRect() const { return Tree().parentRect; }

// Level 0 is this object itself, 1 its parent, and so on up. Disabled groups are listed too, so a
// reader has to check each group's state. The reference points at the kept list, which a later
// call may clear and refill; don't hold on to it across changes to the tree.
const std::vector<RectTransform::GroupEntry>& RectTransform::CanvasGroupsAbove() const {
  GameObject* go = gameObject();
  const UiStructure::Stamp now = UiStructure::Stamp::Now(go ? go->GetScene() : nullptr, go);
  if (now.scene && now == _groupsStamp) return _groups;
  _groups.clear();
  int level = 0;
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent(), ++level)
    for (const Component* c : t->gameObject()->Components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c)) _groups.push_back({g, level});
  _groupsStamp = now;
  return _groups;
}

// Lists disabled elements as well, which is why LayoutUtility tests IsActiveAndEnabled on each
// entry: switching one on or off needs no new list. The casts run once per rebuild instead of at
// every size query.
const std::vector<RectTransform::ElementEntry>& RectTransform::LayoutElements() const {
  GameObject* go = gameObject();
  const UiStructure::Stamp now = UiStructure::Stamp::Now(go ? go->GetScene() : nullptr, go);
  if (now.scene && now == _elementsStamp) return _elements;
  _elements.clear();
  if (go)
    for (const Component* c : go->Components())
      if (auto* e = dynamic_cast<const ILayoutElement*>(c)) _elements.push_back({c, e, dynamic_cast<const LayoutElement*>(c)});
  _elementsStamp = now;
  return _elements;
}

RectTransform::Placement RectTransform::Place() const {
  Placement p;
  // A root canvas covers the screen; its size in canvas units shrinks as the scale grows.
  Canvas* canvas = Tree().canvas;
  // The root ignores its own anchors, offset and size. On a screen 1920 wide with scale 2 it is
  // 960 units wide, and a pivot of 0.5 lands on pixel 960.
  if (canvas && canvas->IsRootCanvas()) {
    float scale = canvas->ScaleFactor();
    Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    Vector2 size = screen / scale;
    p.scale = Vector2(scale);
    p.local = Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
    p.pivotOnScreen = _pivot * screen;
    return p;
  }

  Placement parent;
  if (RectTransform* parentRect = ParentRect()) {
    parent = parentRect->Place();
  } else {
    // Without a parent rectangle the default placement applies: scale 1, so a unit is a pixel,
    // measured from the screen's origin.
    parent.local = Screen::Bounds();
  }
  // Example along x: a parent 200 wide with pivot 0.5 spans -100 to 100. Anchors 0 and 1 with
  // sizeDelta -20 give a size of 180, and the pivot falls on the parent's pivot. At a parent scale
  // of 2 that is 360 pixels, if the local scale is 1.
  Vector2 parentMin = parent.local.position();
  Vector2 parentSize = parent.local.size();
  Vector2 anchorLo = parentMin + _anchorMin * parentSize;
  Vector2 anchorHi = parentMin + _anchorMax * parentSize;
  Vector2 size = anchorHi - anchorLo + _sizeDelta;
  Vector2 pivotInParent = anchorLo + (anchorHi - anchorLo) * _pivot + _anchoredPosition;

  Vector2 localScale(1.f);
  if (Transform* t = transform()) localScale = Vector2(t->LocalScale().x, t->LocalScale().y);
  p.scale = parent.scale * localScale;
  p.local = Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
  // The offset uses the parent's scale alone: this object's local scale grows it around its pivot
  // and does not move the pivot.
  p.pivotOnScreen = parent.pivotOnScreen + parent.scale * pivotInParent;
  return p;
}

Rect RectTransform::rect() const { return Place().local; }

Vector2 RectTransform::ScreenPosition() const { return Place().pivotOnScreen; }

// Runs the sums of Place backwards, so the anchor steps here and there must stay the same or the
// pivot misses the requested point.
void RectTransform::SetScreenPosition(const Vector2& screenPoint) {
  Canvas* canvas = Tree().canvas;
  if (canvas && canvas->IsRootCanvas()) return;
  Placement parent;
  if (RectTransform* parentRect = ParentRect()) {
    parent = parentRect->Place();
  } else {
    parent.local = Screen::Bounds();
  }
  // A parent squashed to nothing cannot place a child; keep the old position.
  if (parent.scale.x == 0.f || parent.scale.y == 0.f) return;
  Vector2 parentMin = parent.local.position();
  Vector2 parentSize = parent.local.size();
  Vector2 anchorLo = parentMin + _anchorMin * parentSize;
  Vector2 anchorHi = parentMin + _anchorMax * parentSize;
  Vector2 anchorPoint = anchorLo + (anchorHi - anchorLo) * _pivot;
  // With the parent's pivot at pixel 960 and scale 2, a target of 1000 lies 20 units from that
  // pivot; taking off the anchor point leaves the offset.
  _anchoredPosition = (screenPoint - parent.pivotOnScreen) / parent.scale - anchorPoint;
}

Vector2 RectTransform::PixelScale() const { return Place().scale; }

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Placement p = Place();
  const Rect& r = p.local;
  Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) {
    Vector2 s = p.pivotOnScreen + p.scale * local[i];
    corners[i] = Vector3(s.x, s.y, 0.f);
  }
}

// Corners 0 and 2 are diagonal, and with no rotation those two are enough to give the whole
// rectangle.
Rect RectTransform::ScreenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // A negative scale mirrors the corners; the rectangle still spans the lowest to the highest.
  float x0 = std::fmin(c[0].x, c[2].x), x1 = std::fmax(c[0].x, c[2].x);
  float y0 = std::fmin(c[0].y, c[2].y), y1 = std::fmax(c[0].y, c[2].y);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  RectTransform* parent = ParentRect();
  float parentSize = parent ? parent->rect().size()[i] : Screen::Bounds().size()[i];
  // In a parent 400 wide, anchors 0.25 and 0.75 span 200, so a wanted size of 250 stores 50. The
  // result holds for the parent's present size; with anchors apart, the size changes when the
  // parent does.
  _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  float anchor = fromEnd ? 1.f : 0.f;
  _anchorMin[axis] = anchor;
  _anchorMax[axis] = anchor;
  _sizeDelta[axis] = size;
  // The offset leads from the edge to the pivot, negative from the top or right. With inset 10,
  // size 100 and pivot 0.25 it is 35 from the left and -85 from the right. The other axis is left
  // as it was.
  _anchoredPosition[axis] = fromEnd ? -inset - size * (1.f - _pivot[axis]) : inset + size * _pivot[axis];
}

}  // namespace engine
