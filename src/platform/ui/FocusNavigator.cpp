/*
 * Moves a keyboard focus among the buttons that a touch could press now, and draws a frame around
 * the focused one. Reachable collects candidates from the active canvases, keeps those that pass
 * CanPress and sorts them in reading order; MoveFocus and ShortcutFor both choose from that list.
 * The focus is only a remembered reference, so Focused tests it again on each call, and Update
 * clears it once the button can't be pressed. CanPress relies on the current EventSystem, and
 * without one nothing is reachable.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/ITextInputHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {
namespace {

constexpr const char* FrameName = "KeyboardFocus";

bool HasClickHandler(GameObject* go) {
  for (Component* c : go->Components())
    if (dynamic_cast<IPointerClickHandler*>(c) && c->IsActiveAndEnabled()) return true;
  return false;
}

void Collect(Transform* t, std::vector<Selectable*>& out) {
  GameObject* go = t->gameObject();
  // An inactive object ends the walk for its whole branch.
  if (!go->ActiveInHierarchy()) return;
  for (Component* c : go->Components())
    if (auto* s = dynamic_cast<Selectable*>(c); s && s->IsActiveAndEnabled() && s->IsInteractable()) {
      out.push_back(s);
      // An object is listed once even if it carries several selectables; its children are still
      // visited.
      break;
    }
  for (Transform* child : t->Children()) Collect(child, out);
}

// Rows from the top of the screen, each from the left. Buttons whose centres lie within half
// a button's height of a row's first button share its row.
void SortReadingOrder(std::vector<Selectable*>& buttons) {
  struct Item {
    Selectable* button;
    Rect rect;
  };
  std::vector<Item> items;
  for (Selectable* b : buttons) items.push_back({b, RectTransform::Ensure(b->gameObject())->ScreenRect()});
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.rect.center().y > b.rect.center().y; });
  buttons.clear();
  for (size_t start = 0; start < items.size();) {
    size_t end = start + 1;
    // Measured from the row's first button, not the previous one, so a slanting line does not
    // merge into one row. With a height of 100 and centres at 900, 870 and 840, the second is 30
    // below and joins, while the third is 60 below and starts a new row.
    const float tolerance = items[start].rect.height * 0.5f;
    while (end < items.size() && items[start].rect.center().y - items[end].rect.center().y <= tolerance) ++end;
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(start), items.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Item& a, const Item& b) { return a.rect.center().x < b.rect.center().x; });
    for (size_t i = start; i < end; ++i) buttons.push_back(items[i].button);
    start = end;
  }
}

}  // namespace

FocusNavigator::~FocusNavigator() {
  if (GameObject* frame = _frame.Get()) Object::Destroy(frame);
}

Vector2 FocusNavigator::CentreOf(const Selectable* button) {
  return RectTransform::Ensure(button->gameObject())->ScreenRect().center();
}

// Plays a touch at the button's centre: the button passes only if the topmost hit leads up to it
// as the first click handler. A button covered at its centre by a popup therefore fails, even
// though it is enabled.
bool FocusNavigator::CanPress(const Selectable* button) {
  if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
  const EventSystem* events = EventSystem::Current();
  if (!events) return false;
  const std::vector<RaycastResult> hits = events->RaycastAll(CentreOf(button));
  if (hits.empty()) return false;
  // The press goes to the first object from the hit upwards that takes clicks.
  for (Transform* t = hits.front().gameObject.Get()->transform(); t; t = t->Parent())
    if (HasClickHandler(t->gameObject())) return t->gameObject() == button->gameObject();
  return false;
}

// Costs one full raycast per candidate. The list holds plain pointers, so use it at once and do
// not keep it.
std::vector<Selectable*> FocusNavigator::Reachable() {
  std::vector<Selectable*> all;
  for (Canvas* canvas : Canvas::ActiveCanvases()) Collect(canvas->transform(), all);
  std::vector<Selectable*> reachable;
  for (Selectable* s : all)
    if (CanPress(s)) reachable.push_back(s);
  SortReadingOrder(reachable);
  return reachable;
}

Selectable* FocusNavigator::ShortcutFor(KeyShortcut::Key key) {
  Selectable* best = nullptr;
  int bestOrder = std::numeric_limits<int>::min();
  for (Selectable* s : Reachable()) {
    const KeyShortcut* shortcut = s->GetComponent<KeyShortcut>();
    if (!shortcut || !shortcut->IsActiveAndEnabled() || shortcut->GetKey() != key) continue;
    // The one on the topmost canvas: a popup's close button before the screen under it.
    Canvas* canvas = s->gameObject()->GetComponentInParent<Canvas>();
    const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    const int order = root ? root->SortingOrder() : 0;
    // Only a strictly higher order replaces the best, so on a tie the first in reading order wins.
    if (!best || order > bestOrder) best = s, bestOrder = order;
  }
  return best;
}

bool FocusNavigator::IsTyping() {
  const EventSystem* events = EventSystem::Current();
  GameObject* selected = events ? events->SelectedGameObject() : nullptr;
  // Selection alone is not enough; the object must be active and have an enabled text handler.
  if (!selected || !selected->ActiveInHierarchy()) return false;
  for (Component* c : selected->Components())
    if (dynamic_cast<ITextInputHandler*>(c) && c->IsActiveAndEnabled()) return true;
  return false;
}

Selectable* FocusNavigator::Focused() const {
  Selectable* focused = _focused.Get();
  return CanPress(focused) ? focused : nullptr;
}

void FocusNavigator::Clear() {
  _focused = Ref<Selectable>();
  if (GameObject* frame = _frame.Get()) frame->SetActive(false);
}

void FocusNavigator::Update() {
  // Focused returns null for a covered or disabled button while _focused still refers to it, which
  // is the case caught here.
  if (_focused.Get() && !Focused()) Clear();
}

Selectable* FocusNavigator::MoveFocus(Move move) {
  const std::vector<Selectable*> buttons = Reachable();
  if (buttons.empty()) {
    Clear();
    return nullptr;
  }
  Selectable* current = Focused();
  const auto at = std::find(buttons.begin(), buttons.end(), current);
  Selectable* next = nullptr;
  if (!current || at == buttons.end()) {
    // With no focus yet, next, down and right start at the first button, the other moves at the
    // last.
    const bool forward = move == Move::Next || move == Move::Down || move == Move::Right;
    next = forward ? buttons.front() : buttons.back();
  } else if (move == Move::Next) {
    next = at + 1 == buttons.end() ? buttons.front() : *(at + 1);
  } else if (move == Move::Previous) {
    next = at == buttons.begin() ? buttons.back() : *(at - 1);
  } else {
    // The nearest button that way, sideways distance counting double; none: stay.
    const Vector2 way = move == Move::Up ? Vector2(0, 1) : move == Move::Down ? Vector2(0, -1)
                      : move == Move::Left ? Vector2(-1, 0) : Vector2(1, 0);
    const Vector2 from = CentreOf(current);
    float best = std::numeric_limits<float>::max();
    // Stays as it is if no button lies that way.
    next = current;
    for (Selectable* b : buttons) {
      if (b == current) continue;
      const Vector2 d = CentreOf(b) - from;
      const float along = d.x * way.x + d.y * way.y;
      // Drops buttons that lie behind, level with or within half a pixel of the current one along
      // the direction.
      if (along <= 0.5f) continue;
      const float across = std::fabs(d.x * way.y - d.y * way.x);
      // Moving right, a button 100 along and 0 across scores 100; one 60 along and 30 across
      // scores 60 + 60 = 120 and loses, though it is closer.
      const float score = along + 2.f * across;
      if (score < best) best = score, next = b;
    }
  }
  Focus(next);
  return next;
}

// The button must not be null, because PlaceFrame uses its transform.
void FocusNavigator::Focus(Selectable* button) {
  _focused = Ref<Selectable>(button);
  PlaceFrame(button);
}

void FocusNavigator::PlaceFrame(Selectable* button) {
  GameObject* frame = _frame.Get();
  // One frame is reused and moved from button to button. As a child of the focused button it can
  // be destroyed along with it, and is then made anew.
  if (!frame) {
    frame = GameObject::Create(FrameName);
    auto* image = frame->AddComponent<Image>();
    // Lets touches, and the raycast in CanPress, reach the button's own graphics beneath the
    // frame.
    image->SetRaycastTarget(false);
    frame->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    _frame = Ref<GameObject>(frame);
  }
  auto* image = frame->GetComponent<Image>();
  image->SetSprite(_look.sprite);
  image->SetColor(_look.color);
  RectTransform* rect = RectTransform::Ensure(frame);
  rect->transform()->SetParent(button->transform(), false);
  rect->SetAnchors(Vector2(0.f), Vector2(1.f));
  rect->SetPivot(Vector2(0.5f));
  rect->SetAnchoredPosition(Vector2(0.f));
  // The anchors stretch over the whole button, so the size delta is the excess: a padding of 6
  // adds 12 to each dimension, 6 on each side of the centred pivot.
  rect->SetSizeDelta(Vector2(2.f * _look.padding));
  // Drawn after the button's own children, over them.
  rect->transform()->SetAsLastSibling();
  frame->SetActive(true);
}

}  // namespace engine
