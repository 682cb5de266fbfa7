/*
 * Forwards presses and releases to the events manager under two separate keys.
 */
#include "ui/ButtonPointerListener.h"

#include "core/EventsManager.h"

void ButtonPointerListener::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_downKey", _downKey);
  v("_upKey", _upKey);
}

void ButtonPointerListener::OnPointerDown(const engine::PointerEventData&) {
  // An empty key silences its half, so an area can report only releases, for example.
  if (!_downKey.empty()) EventsManager::Instance()->Send(_downKey);
}

void ButtonPointerListener::OnPointerUp(const engine::PointerEventData&) {
  if (!_upKey.empty()) EventsManager::Instance()->Send(_upKey);
}
