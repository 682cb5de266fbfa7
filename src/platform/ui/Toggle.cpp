#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::Group() const { return _group.Get(); }

Toggle::~Toggle() {
  if (_registeredGroup) _registeredGroup->Unregister(this);
}

void Toggle::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v("isOn", _isOn);
  v("graphic", _graphic);
  v("group", _group);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  _graphic = graphic;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (_registeredGroup) _registeredGroup->Unregister(this);
  _registeredGroup = nullptr;
  _group = group;
  if (group && IsActiveAndEnabled()) {
    group->Register(this);
    _registeredGroup = group;
    // Joining a group that already has one on: only one may stay on.
    if (_isOn) group->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  ToggleGroup* group = _registeredGroup;
  _isOn = on;
  ShowGraphic();
  if (on && group) group->NotifyToggleOn(this);
  if (notify) _onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // In a group that must keep one on, tapping the one that is on leaves it on.
  if (_isOn && _registeredGroup && !_registeredGroup->AllowSwitchOff()) return;
  Set(!_isOn, true);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetGroup(_group.Get());
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (_registeredGroup) _registeredGroup->Unregister(this);
  _registeredGroup = nullptr;
}

}  // namespace engine
