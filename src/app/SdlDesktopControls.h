#pragma once
// The keyboard and game controllers as a player's hands, for a desktop without a touch
// screen. Everything they do goes through the window's pointer input as a finger:
// - steering: the arrow keys or W A S D, or a pad's left stick, hold the virtual finger down
//   on the game's input area (the crowd runs) and drag it sideways (left and right steer);
//   letting go lifts it (the crowd stops);
// - Space, Enter or the pad's south button tap: the button that has the focus; without one,
//   the screen's main button (a Tap KeyShortcut: the cannon's shoot button) or else the tap
//   point (the start, a punch);
// - Tab and Shift+Tab, or the d-pad, move the focus over the buttons on show (a frame shows
//   which); the arrow keys do too once a button has the focus;
// - Escape, or the pad's east or start button, go back: the back button on show is tapped;
//   (a Back KeyShortcut); with none, TakeBack() tells the front end, which pauses a match or
//   quits from the menu.
// While an input field has the selection the keys are the field's (text, Enter, Escape).
// Controllers are opened as they are plugged in; any number may play at once.
#include <map>
#include <set>
#include <vector>

#include "platform/input/VirtualFingerSettings.h"
#include "platform/scene/Ref.h"
#include "platform/ui/FocusNavigator.h"

class SdlPointerInput;
union SDL_Event;
struct _SDL_GameController;

class SdlDesktopControls {
 public:
  // Opens the controllers already plugged in. The pointer input must outlive this.
  explicit SdlDesktopControls(SdlPointerInput& pointers);
  ~SdlDesktopControls();
  SdlDesktopControls(const SdlDesktopControls&) = delete;
  SdlDesktopControls& operator=(const SdlDesktopControls&) = delete;

  // True when the event was a key or controller event of ours.
  bool Handle(const SDL_Event& event);
  // Once a frame, before the game's: moves the virtual finger by the keys and sticks held,
  // over the seconds since the last frame, and presses what was asked for.
  void Update(double seconds);
  // Lets go of everything (the window lost the focus).
  void Release();

  // True once after back was asked for while no back button was on show.
  bool TakeBack();
  int ControllerCount() const { return static_cast<int>(_controllers.size()); }
  engine::FocusNavigator& Focus() { return _focus; }

 private:
  enum class Action { Tap, Back, Next, Previous, Up, Down, Left, Right };
  // The authored feel, read from the content when first needed (and again should the asset
  // be unloaded between levels); without the asset, the defaults with one error line.
  const engine::VirtualFingerSettings& Settings();
  void Ask(Action action);
  void Run(Action action);
  void Steer(double seconds);
  // -1..1 sideways, and whether anything holds the finger down.
  float SteerAxis();
  bool Holding();
  engine::Vector2 Pixels(engine::Vector2 fraction) const;
  bool _settingsMissing = false;

  SdlPointerInput& _pointers;
  engine::Ref<const engine::VirtualFingerSettings> _settings;
  engine::VirtualFingerSettings _defaults;
  engine::FocusNavigator _focus;
  // Keys held, by scancode, and each controller's left stick (-1..1).
  std::set<int> _keys;
  struct Stick {
    _SDL_GameController* controller = nullptr;
    float x = 0.f, y = 0.f;
  };
  std::map<int, Stick> _controllers;
  std::vector<Action> _asked;
  // The finger's place without the reach: where it has slid to while held.
  float _baseX = 0.f;
  bool _back = false;
};
