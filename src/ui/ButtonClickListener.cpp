/*
 * Sends its key through the events manager on each click, listening from OnEnable to OnDisable.
 */
#include "ui/ButtonClickListener.h"

#include "core/EventsManager.h"

void ButtonClickListener::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_key", _key);
  v("_button", _button);
}

void ButtonClickListener::OnEnable() {
  Behaviour::OnEnable();
  // An assigned button takes precedence over one found by GetComponent.
  if (!_button) _button = GetComponent<engine::Button>();
  _click.Add(this, _button.Get(), [this] {
    EventsManager::Instance()->Send(_key);
  });
}

void ButtonClickListener::OnDisable() {
  _click.Remove();
  Behaviour::OnDisable();
}
