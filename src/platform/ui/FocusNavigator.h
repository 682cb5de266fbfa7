#pragma once
// Chooses the interface's buttons without a pointer: Tab and Shift+Tab go through the buttons
// in reading order (rows from the top, each from the left), the arrow keys or a pad's d-pad
// go to the nearest button that way. Only buttons a finger could press now take the focus:
// active, interactable, and the topmost thing under their centre (so nothing behind a popup).
// The focused button wears a frame, a child drawn over it that takes no touches; a focus that
// can no longer be pressed is dropped on the next Update. Pressing it is the front end's job:
// it taps the button's centre like a finger, so the game sees a real touch.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/scene/Ref.h"

namespace engine {

class GameObject;
class Selectable;

class FocusNavigator {
 public:
  enum class Move { Next, Previous, Up, Down, Left, Right };

  // How the frame looks: a sliced sprite, its tint, and how far (canvas units) it stands out
  // around the button.
  struct Look {
    std::string sprite = "outline";
    Color color = Color::White();
    float padding = 10.f;
  };

  FocusNavigator() = default;
  ~FocusNavigator();
  FocusNavigator(const FocusNavigator&) = delete;
  FocusNavigator& operator=(const FocusNavigator&) = delete;

  void SetLook(const Look& look) { _look = look; }

  // Every button a finger could press now, in reading order.
  static std::vector<Selectable*> Reachable();
  // Whether a tap at the button's centre lands on it.
  static bool CanPress(const Selectable* button);
  // The button's centre on screen, in pixels.
  static Vector2 CentreOf(const Selectable* button);
  // The topmost reachable button that carries a KeyShortcut for the key, or null.
  static Selectable* ShortcutFor(KeyShortcut::Key key);
  // True while an input field has the event system's selection: keys are text then.
  static bool IsTyping();

  // Moves the focus and returns the new one; with nothing focused, Next, Down and Right take
  // the first button, Previous, Up and Left the last. Null when no button can be pressed.
  Selectable* MoveFocus(Move move);
  // Null when nothing is focused or the focused button can no longer be pressed.
  Selectable* Focused() const;
  void Clear();
  // Once a frame: drops a focus that can no longer be pressed.
  void Update();

 private:
  void Focus(Selectable* button);
  void PlaceFrame(Selectable* button);

  Look _look;
  Ref<Selectable> _focused;
  Ref<GameObject> _frame;
};

}  // namespace engine
