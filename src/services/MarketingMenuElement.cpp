/*
 * Lets the floating button be dragged around the screen and reports its clicks, except those that
 * arrive during a drag.
 */
#include "services/MarketingMenuElement.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace Marketing {

void MarketingMenuElement::Reflect(engine::Visitor& v) {
  v("_canvas", _canvas);
  v("_canvasGroup", _canvasGroup);
  v("_rectTransform", _rectTransform);
  v("_button", _button);
}

void MarketingMenuElement::Awake() {
  _click.Add(this, _button.Get(), [this] {
    // A second guard beside switching the button off: a click that still arrives before the drag
    // ends is dropped.
    if (!_dragged) OnClicked.Invoke();
  });
}

void MarketingMenuElement::SwitchVisibility(bool isVisible) {
  // Only the alpha changes, so a button hidden this way stays hidden when SwitchActivity turns its
  // canvas back on.
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(isVisible ? 1.f : 0.f);
}

void MarketingMenuElement::SwitchActivity(bool isActive) {
  if (engine::Canvas* canvas = _canvas.Get()) canvas->gameObject()->SetActive(isActive);
}

void MarketingMenuElement::OnBeginDrag(const engine::PointerEventData& eventData) {
  _dragged = true;
  if (engine::Button* button = _button.Get()) button->SetInteractable(false);
  // The button jumps to the finger at once, without waiting for the next drag event.
  OnDrag(eventData);
}

void MarketingMenuElement::OnDrag(const engine::PointerEventData& eventData) {
  // Without an assigned rectangle, this component's own object is moved.
  engine::RectTransform* rect = _rectTransform.Get() ? _rectTransform.Get() : engine::RectTransform::Ensure(gameObject());
  rect->SetScreenPosition(eventData.position);
}

void MarketingMenuElement::OnEndDrag(const engine::PointerEventData&) {
  _dragged = false;
  if (engine::Button* button = _button.Get()) button->SetInteractable(true);
}

}  // namespace Marketing
