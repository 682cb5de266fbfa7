/*
 * Runs the click callback and then asks the delegate for the state to display, so the toggle
 * stores no state of its own. Initialize supplies both functions; Show draws the state and starts
 * listening for clicks, and Hide stops listening.
 */
#include "ui/SwitchableUiImage.h"

void SwitchableUiImage::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_button", _button);
  v("_switchableUiElement", _switchableUiElement);
}

void SwitchableUiImage::Initialize(std::function<void()> clickCallback, IsActive activeDelegate) {
  _clickCallback = std::move(clickCallback);
  _activeDelegate = std::move(activeDelegate);
}

void SwitchableUiImage::Show() {
  Refresh();
  _click.Add(this, _button.Get(), [this] {
    Click();
  });
}

void SwitchableUiImage::Hide() { _click.Remove(); }

void SwitchableUiImage::Click() {
  // A copy: the callback may hand this toggle a new one.
  if (std::function<void()> callback = _clickCallback) callback();
  // Asked after the callback, so the look reflects whatever the click changed.
  Refresh();
}

void SwitchableUiImage::Refresh() { Refresh(_activeDelegate ? _activeDelegate() : false); }

void SwitchableUiImage::Refresh(bool isActive) {
  if (SwitchableUiElementBase* element = _switchableUiElement.Get()) element->SwitchActivity(isActive);
}
