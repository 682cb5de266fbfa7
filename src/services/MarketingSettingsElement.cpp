/*
 * Passes clicks on the close button on as OnClose and shows or hides the panel through its
 * canvas's game object. A click hides nothing by itself; whoever listens to OnClose has to call
 * SwitchActivity(false).
 */
#include "services/MarketingSettingsElement.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace Marketing {

void MarketingSettingsElement::Reflect(engine::Visitor& v) {
  v("_canvas", _canvas);
  v("_closeButton", _closeButton);
}

void MarketingSettingsElement::Awake() {
  _click.Add(this, _closeButton.Get(), [this] { OnClose.Invoke(); });
}

void MarketingSettingsElement::SwitchActivity(bool isActive) {
  if (engine::Canvas* canvas = _canvas.Get()) canvas->gameObject()->SetActive(isActive);
}

bool MarketingSettingsElement::IsActive() const {
  const engine::Canvas* canvas = _canvas.Get();
  return canvas && canvas->gameObject()->ActiveSelf();
}

}  // namespace Marketing
