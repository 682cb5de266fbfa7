/*
 * Keeps the pointer flags of a widget and turns them into a tint on its target graphic. The event
 * handlers record what happened and leave the tint alone; Update derives the state afresh and
 * moves the fade on. A change to the interactable flag or to a canvas group above therefore shows
 * at the next Update, with no call needed. Being selected is recorded but plays no part in the
 * state.
 */
#include "platform/ui/Selectable.h"

#include <cmath>

#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {
// Alpha is scaled along with the colour, and nothing is clamped here: 0.8 times 2 gives 1.6.
Color Multiply(const Color& c, float m) { return {c.r * m, c.g * m, c.b * m, c.a * m}; }
}  // namespace

void Selectable::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("interactable", _interactable);
  v("transition", _transition);
  v("colors", _colors);
  v("targetGraphic", _targetGraphic);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::GroupsAllowInteraction(gameObject()); }

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = _targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

// The order of the tests is the precedence. A finger that pressed and then slid off gives Normal,
// and sliding back on gives Pressed again, because the press is remembered until the pointer goes
// up.
Selectable::SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::TargetTint(SelectionState state) const {
  // A multiplier that is zero, negative or not finite counts as 1.
  float m = std::isfinite(_colors.colorMultiplier) && _colors.colorMultiplier > 0 ? _colors.colorMultiplier : 1.f;
  switch (state) {
    case SelectionState::Normal: return Multiply(_colors.normalColor, m);
    case SelectionState::Highlighted: return Multiply(_colors.highlightedColor, m);
    case SelectionState::Pressed: return Multiply(_colors.pressedColor, m);
    case SelectionState::Disabled: return Multiply(_colors.disabledColor, m);
  }
  return Color::White();
}

void Selectable::ApplyTint(bool instant, float elapsed) {
  Graphic* g = TargetGraphic();
  if (!g || _transition != Transition::ColorTint) return;
  SelectionState state = CurrentState();
  if (state != _shownState) {
    _shownState = state;
    _fadeFrom = g->Tint();
    _fadeElapsed = 0.f;
  }
  _fadeElapsed += elapsed;
  float duration = _colors.fadeDuration;
  // This also keeps a zero duration out of the division below.
  if (instant || !(std::isfinite(duration) && duration > 0.f)) {
    g->SetTint(TargetTint(state));
    return;
  }
  g->SetTint(math::Lerp(_fadeFrom, TargetTint(state), _fadeElapsed / duration));
}

void Selectable::OnPointerDown(const PointerEventData&) {
  // A press while disabled is dropped, so enabling the widget under a held finger does not make it
  // pressed.
  if (!IsInteractable()) return;
  _pointerDown = true;
  if (SelectsOnPress())
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(gameObject());
}

// No interactable check in these: a widget disabled in mid-press must still clear its flags.
void Selectable::OnPointerUp(const PointerEventData&) { _pointerDown = false; }
void Selectable::OnPointerEnter(const PointerEventData&) { _pointerInside = true; }
void Selectable::OnPointerExit(const PointerEventData&) { _pointerInside = false; }
void Selectable::OnSelect(const PointerEventData&) { _selected = true; }
void Selectable::OnDeselect(const PointerEventData&) { _selected = false; }

void Selectable::OnEnable() {
  _shownState = CurrentState();
  ApplyTint(true, 0.f);
}

void Selectable::OnDisable() {
  // Forgets the finger, so the widget does not come back pressed or highlighted from before.
  _pointerDown = _pointerInside = false;
  if (Graphic* g = TargetGraphic(); g && _transition == Transition::ColorTint) g->SetTint(Color::White());
}

void Selectable::Update() { ApplyTint(false, Time::UnscaledDeltaTime()); }

}  // namespace engine
