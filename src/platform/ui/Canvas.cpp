/*
 * Flattens a user-interface tree into draw order and turns it into the draw list of a frame. The
 * tree's shape is kept as a list of steps and reused until the structure stamp changes, while
 * enabled states are read afresh on each pass. Building a list goes from layout through the
 * visible graphics to what each one adds, given the combined alpha of its groups. Canvases also
 * enter a shared list when enabled and leave it when disabled or destroyed; the roots to draw are
 * picked from there.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Lists the canvases and graphics of the branch depth first, each object's graphics in
// component order before its children.
template <class Step>
void CollectSteps(GameObject* go, std::vector<Step>& out) {
  const size_t at = out.size();
  auto* own = go->GetComponent<Canvas>();
  // Comes before the object's own graphics, so that switching the canvas off hides those too.
  if (own) out.push_back(Step{own, nullptr, 0});
  for (Component* c : go->Components())
    if (auto* g = dynamic_cast<Graphic*>(c)) out.push_back(Step{nullptr, g, 0});
  for (Transform* child : go->transform()->Children()) CollectSteps(child->gameObject(), out);
  // The end of the branch is known only now, and out may have been reallocated meanwhile, so the
  // step is reached by index.
  if (own) out[at].end = out.size();
}
}  // namespace

Canvas::~Canvas() { std::erase(EnabledCanvases(), this); }

void Canvas::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("renderMode", _renderMode);
  v("sortingOrder", _sortingOrder);
  v("scaleFactor", _scaleFactor);
}

float Canvas::ScaleFactor() const {
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) return scaler->ScaleFactor();
  // Reflect exposes the field directly, without the check in SetScaleFactor, so the range is
  // tested again here and 1 stands in for an unusable value.
  if (!(std::isfinite(_scaleFactor) && _scaleFactor > 0.f)) return 1.f;
  return _scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
  if (!(std::isfinite(factor) && factor > 0.f)) {
    Log::Error("Canvas '" + Name() + "': scale factor must be positive; keeping " + std::to_string(_scaleFactor));
    return;
  }
  _scaleFactor = factor;
}

bool Canvas::IsRootCanvas() const {
  Transform* t = transform();
  Transform* parent = t ? t->Parent() : nullptr;
  const UiStructure::Stamp now = UiStructure::Stamp::Now(gameObject() ? gameObject()->GetScene() : nullptr, parent);
  // Outside a scene the cached answer is bypassed and the parents are walked on every call.
  if (now.scene && now == _rootStamp) return _isRoot;
  _isRoot = true;
  // Disabled canvases count as well, so switching an outer one off does not turn the inner one
  // into a root.
  for (Transform* p = parent; p && _isRoot; p = p->Parent())
    if (p->gameObject()->GetComponent<Canvas>()) _isRoot = false;
  _rootStamp = now;
  return _isRoot;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // Goes all the way up instead of stopping at the first hit, since the outermost canvas wins.
  for (Transform* p = transform() ? transform()->Parent() : nullptr; p; p = p->Parent())
    if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Ensure(gameObject()); }

void Canvas::UpdateLayout() { LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform()); }

const std::vector<Canvas::DrawStep>& Canvas::DrawSteps() const {
  const UiStructure::Stamp now = UiStructure::Stamp::Now(gameObject() ? gameObject()->GetScene() : nullptr);
  if (now.scene && now == _stepsStamp) return _steps;
  _steps.clear();
  if (gameObject()) CollectSteps(gameObject(), _steps);
  _stepsStamp = now;
  return _steps;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  if (!gameObject() || !gameObject()->ActiveInHierarchy()) return out;
  const std::vector<DrawStep>& steps = DrawSteps();
  // Step 0 is the canvas on this object, so the result is empty while that is off. If a nested
  // canvas at step 2 has end 5 and is off, i becomes 4 and the loop goes on at 5.
  for (size_t i = 0; i < steps.size(); ++i) {
    const DrawStep& step = steps[i];
    if (step.canvas) {
      // A switched-off canvas hides its whole branch, also when it sits inside another canvas
      // (screens of a menu are canvases below one root canvas and are hidden this way).
      if (!step.canvas->Enabled()) i = step.end - 1;
      continue;
    }
    if (step.graphic->IsActiveAndEnabled()) out.push_back(step.graphic);
  }
  return out;
}

UiDrawList Canvas::BuildDrawList() {
  UiDrawList list;
  list.canvasName = Name();
  list.sortingOrder = _sortingOrder;
  list.scaleFactor = ScaleFactor();
  list.screenSize = Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  if (!IsActiveAndEnabled()) return list;
  // Layout comes first, so that the graphics are populated after this frame's placement is done.
  UpdateLayout();
  for (Graphic* g : GraphicsInDrawOrder()) {
    float alpha = CanvasGroup::GroupAlpha(g->gameObject());
    // Fully faded groups cost the renderer nothing.
    if (alpha <= 0.f) continue;
    g->Populate(list, alpha);
  }
  return list;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : EnabledCanvases())
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->_sortingOrder < b->_sortingOrder; });
  return out;
}

void Canvas::OnEnable() {
  RectTransform::Ensure(gameObject());
  // A second entry would make ActiveCanvases return the same canvas twice.
  if (std::find(EnabledCanvases().begin(), EnabledCanvases().end(), this) == EnabledCanvases().end()) EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

}  // namespace engine
