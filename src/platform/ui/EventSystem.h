#pragma once
// Turns this frame's touches into pointer events on the interface. Add it to the engine
// after the input system: in BeginFrame it reads the touches the input system has just
// built, raycasts each against the graphics of the enabled canvases (topmost first: higher
// canvas sorting order, then later in draw order) and tells the handlers. A handler is the
// first object from the hit graphic upwards with an enabled component of that interface.
//
// Down goes to the pressed handler; up goes to the same object wherever the finger lifts;
// click only when it lifts over the object that took the press. Once a finger moves past
// the drag threshold from its press point, the draggable object under the press gets begin
// drag, drag while moving and end drag when lifted; if that is not the pressed object, the
// press is released (up, no click), so a scroll area wins over the buttons inside it.
// The front end forwards typed text to TextInput and editing keys to KeyInput; they go to
// the selected object (an input field with focus).
#include <map>
#include <string>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

class GameObject;

class EventSystem final : public EngineSystem {
 public:
  enum class Key { Backspace, Enter, Escape };

  // The newest event system is the current one.
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* Current();
  void MakeCurrent();

  // How far a finger moves before a press becomes a drag: pixels on a 160 dpi screen,
  // scaled by the screen's dpi.
  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixelsAt160Dpi);
  float DragThresholdPixels() const;

  // Every graphic under the point that takes raycasts, topmost first.
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition) const;
  // Whether the finger is down over a graphic this frame.
  bool IsPointerOverGameObject(int fingerId = 0) const;
  // The state of a finger that is down, or null.
  const PointerEventData* PointerData(int fingerId) const;

  GameObject* SelectedGameObject() const { return _selected.Get(); }
  // Deselects the old object and selects the new one (null only deselects).
  void SetSelectedGameObject(GameObject* selected);

  // Text typed on the keyboard (UTF-8) and editing keys, for the selected object.
  void TextInput(const std::string& utf8);
  void KeyInput(Key key);

  void BeginFrame() override;

 private:
  void Process(const Touch& touch);
  void Release(PointerEventData& data, GameObject* over, bool canceled);
  void UpdateHover(PointerEventData& data, GameObject* over);

  float _dragThreshold = 10.f;
  std::map<int, PointerEventData> _pointers;
  // What each finger was over this frame (fingers that lifted included).
  std::map<int, Ref<GameObject>> _over;
  // Objects the pointer is inside of, for enter and exit.
  std::map<int, std::vector<Ref<GameObject>>> _hovered;
  Ref<GameObject> _selected;
};

}  // namespace engine
