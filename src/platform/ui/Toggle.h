#pragma once
// An on/off switch (a checkbox, a tab): a tap flips it and fires onValueChanged with the new
// value. Its graphic (the check mark) is shown only while it is on. In a toggle group it
// turns the group's other toggles off when it comes on.
#include "platform/scene/Ref.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Toggle)

 public:
  ~Toggle() override;
  void Reflect(Visitor& v) override;

  bool IsOn() const { return _isOn; }
  // Fires onValueChanged when the value changes.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  Graphic* CheckGraphic() const { return _graphic.Get(); }
  void SetCheckGraphic(Graphic* graphic);
  ToggleGroup* Group() const;
  void SetGroup(ToggleGroup* group);

  UiEvent<bool>& OnValueChanged() { return _onValueChanged; }

  void OnPointerClick(const PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool _isOn = false;
  Ref<Graphic> _graphic;
  Ref<ToggleGroup> _group;
  // The group it is registered with (the group field may change while disabled).
  ToggleGroup* _registeredGroup = nullptr;
  UiEvent<bool> _onValueChanged;
};

}  // namespace engine
