#pragma once
// Base of the widgets a finger works (buttons, toggles, input fields, dropdowns): whether it
// is interactable, its state (normal, highlighted while a finger is over it, pressed while
// the finger that pressed it is on it, disabled) and the colour tint its target graphic
// takes in each state. A canvas group above that is not interactable disables it too.
#include "platform/scene/Ref.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IDeselectHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/ISelectHandler.h"

namespace engine {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  ENGINE_TYPE(Selectable)

 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  void Reflect(Visitor& v) override;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  // Its own flag and every canvas group above.
  bool IsInteractable() const;

  Transition GetTransition() const { return _transition; }
  void SetTransition(Transition t) { _transition = t; }
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors) { _colors = colors; }
  // The graphic that is tinted; without one, the first graphic on the object.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

  SelectionState CurrentState() const;
  bool IsSelected() const { return _selected; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnSelect(const PointerEventData& eventData) override;
  void OnDeselect(const PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  // Whether a press takes the event system's selection (input fields want focus).
  virtual bool SelectsOnPress() const { return false; }

 private:
  Color TargetTint(SelectionState state) const;
  // A change of state starts a new fade from the tint shown now.
  void ApplyTint(bool instant, float elapsed);

  bool _interactable = true;
  Transition _transition = Transition::ColorTint;
  ColorBlock _colors;
  Ref<Graphic> _targetGraphic;
  bool _pointerDown = false;
  bool _pointerInside = false;
  bool _selected = false;
  // Fade of the tint between states.
  SelectionState _shownState = SelectionState::Normal;
  Color _fadeFrom = Color::White();
  float _fadeElapsed = 0.f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Selectable::Transition, {"None", engine::Selectable::Transition::None},
                  {"ColorTint", engine::Selectable::Transition::ColorTint})
