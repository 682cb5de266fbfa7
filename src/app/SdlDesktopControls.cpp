/*
 * Turns keyboard and controller events into virtual finger presses. Handle() only records: held
 * keys and stick positions as state, single presses as a queue of actions. Update() then does the
 * work once a frame, first running the queued actions, which tap or move the focus, and then
 * steering from what is still held. Both end as calls on the pointer input, which queues them
 * beside real mouse and touch events until it is polled.
 */
#include "app/SdlDesktopControls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/SdlPointerInput.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Selectable.h"

using engine::Vector2;

namespace {

// SDL's axes run from -32768 to 32767, so full left divides to just under -1; Handle() clamps that
// away.
constexpr float AxisRange = 32767.f;

bool IsLeft(int scancode) { return scancode == SDL_SCANCODE_LEFT || scancode == SDL_SCANCODE_A; }
bool IsRight(int scancode) { return scancode == SDL_SCANCODE_RIGHT || scancode == SDL_SCANCODE_D; }
bool IsSteering(int scancode) {
  return IsLeft(scancode) || IsRight(scancode) || scancode == SDL_SCANCODE_UP || scancode == SDL_SCANCODE_DOWN ||
         scancode == SDL_SCANCODE_W || scancode == SDL_SCANCODE_S;
}

// Taps land on whole pixels, like the steering positions.
Vector2 Round(Vector2 p) { return {std::round(p.x), std::round(p.y)}; }

}  // namespace

SdlDesktopControls::SdlDesktopControls(SdlPointerInput& pointers) : _pointers(pointers) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine::Log::Info(std::string("No game controllers: ") + SDL_GetError());
  // Pads plugged in before the start arrive as added events too, once events are read.
}

SdlDesktopControls::~SdlDesktopControls() {
  for (auto& [id, stick] : _controllers)
    if (stick.controller) SDL_GameControllerClose(stick.controller);
  // The controllers are closed before their subsystem goes; the check skips the quit when the
  // subsystem never started.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Loads the asset when the reference is empty, which also covers one unloaded since the last call.
// A failed load sets _settingsMissing, so it is neither retried nor logged again every frame, and
// _defaults serve from then on. Each load attempt also hands the focus frame its look.
const engine::VirtualFingerSettings& SdlDesktopControls::Settings() {
  if (!_settings.Get() && !_settingsMissing) {
    const auto* settings = engine::Resources::Load<engine::VirtualFingerSettings>(engine::VirtualFingerSettings::ResourcePath);
    _settings = engine::Ref<const engine::VirtualFingerSettings>(settings);
    if (!settings) {
      _settingsMissing = true;
      engine::Log::Error(std::string("No ") + engine::VirtualFingerSettings::ResourcePath +
                         " asset; the keyboard and controllers play with default settings");
    }
    const engine::VirtualFingerSettings& s = settings ? *settings : _defaults;
    _focus.SetLook({s.focusSprite, s.focusColor, s.focusPadding});
  }
  const engine::VirtualFingerSettings* settings = _settings.Get();
  return settings ? *settings : _defaults;
}

// Fractions count from the lower left corner, as the pointer input's positions do: on 540 x 960
// pixels, {0.5, 0.25} gives {270, 240}.
Vector2 SdlDesktopControls::Pixels(Vector2 fraction) const {
  return {fraction.x * static_cast<float>(_pointers.PixelWidth()), fraction.y * static_cast<float>(_pointers.PixelHeight())};
}

bool SdlDesktopControls::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& key = event.key.keysym;
      const bool down = event.type == SDL_KEYDOWN;
      // A name being typed keeps its letters, spaces and editing keys (Escape leaves it).
      if (engine::FocusNavigator::IsTyping()) {
        // Key releases go to the field from here on, so a steering key still held would otherwise
        // stay in _keys and keep the finger down after typing.
        _keys.clear();
        return false;
      }
      if (key.scancode == SDL_SCANCODE_ESCAPE) {
        // Auto-repeat is swallowed, so holding the key asks for back once.
        if (down && !event.key.repeat) Ask(Action::Back);
        return true;
      }
      const int code = key.scancode;
      if (code == SDL_SCANCODE_TAB) {
        // Repeats count here, so holding Tab walks the focus on.
        if (down) Ask((key.mod & KMOD_SHIFT) ? Action::Previous : Action::Next);
        return true;
      }
      if (code == SDL_SCANCODE_SPACE || code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) {
        if (down && !event.key.repeat) Ask(Action::Tap);
        return true;
      }
      if (!IsSteering(code)) return false;
      // With a button focused the arrows move the focus instead of the finger.
      if (down && _focus.Focused() && !_pointers.VirtualIsDown() &&
          (code == SDL_SCANCODE_UP || code == SDL_SCANCODE_DOWN || code == SDL_SCANCODE_LEFT ||
           code == SDL_SCANCODE_RIGHT)) {
        // W A S D are not part of this test: they steer even while a button has the focus, and
        // Steer() then clears it.
        Ask(code == SDL_SCANCODE_UP ? Action::Up : code == SDL_SCANCODE_DOWN ? Action::Down
            : code == SDL_SCANCODE_LEFT ? Action::Left : Action::Right);
        return true;
      }
      // Repeats insert a code the set already has, and erasing one that was never added, because
      // its press moved the focus, does nothing.
      if (down)
        _keys.insert(code);
      else
        _keys.erase(code);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device `which` is a device index, while the removal and axis events carry the
      // instance id; the map is therefore keyed by the id looked up below.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) {
        engine::Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return true;
      }
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (_controllers.count(id)) {
        // Opening a controller again returns the same one with its reference count raised, so this
        // close only drops the extra reference.
        SDL_GameControllerClose(controller);  // already ours
        return true;
      }
      _controllers[id].controller = controller;
      const char* name = SDL_GameControllerName(controller);
      engine::Log::Info(std::string("Game controller '") + (name ? name : "?") + "' plays");
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = _controllers.find(event.cdevice.which);
      if (it != _controllers.end()) {
        SDL_GameControllerClose(it->second.controller);
        _controllers.erase(it);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = _controllers.find(event.caxis.which);
      if (it == _controllers.end()) return true;
      const float value = std::clamp(static_cast<float>(event.caxis.value) / AxisRange, -1.f, 1.f);
      // Only x steers; y is kept so that Holding() can tell a stick pushed straight up or down.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.x = value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.y = value;
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: Ask(Action::Tap); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START: Ask(Action::Back); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Ask(Action::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Ask(Action::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Ask(Action::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Ask(Action::Right); break;
        default: break;
      }
      return true;
    case SDL_CONTROLLERBUTTONUP:
      return true;
    default:
      return false;
  }
}

void SdlDesktopControls::Ask(Action action) { _asked.push_back(action); }

// Adds up every held key and stick, so opposite keys cancel to 0 and Left with A is still -1 after
// the clamp. Stick travel is rescaled from the edge of the dead zone to avoid a jump there: with a
// dead zone of 0.2, a stick at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Sticks never exceed 1, so a dead
// zone of 1 ignores them without dividing by zero.
float SdlDesktopControls::SteerAxis() {
  float axis = 0.f;
  for (int code : _keys) {
    if (IsLeft(code)) axis -= 1.f;
    if (IsRight(code)) axis += 1.f;
  }
  const float dead = Settings().deadZone;
  for (const auto& [id, stick] : _controllers)
    if (std::fabs(stick.x) > dead) axis += std::copysign((std::fabs(stick.x) - dead) / (1.f - dead), stick.x);
  return std::clamp(axis, -1.f, 1.f);
}

// Wider than a non-zero SteerAxis(): Up, Down, W, S, two opposite keys or a stick pushed straight
// up hold the finger down without steering it.
bool SdlDesktopControls::Holding() {
  if (!_keys.empty()) return true;
  const float dead = Settings().deadZone;
  for (const auto& [id, stick] : _controllers)
    if (std::hypot(stick.x, stick.y) > dead) return true;
  return false;
}

void SdlDesktopControls::Update(double seconds) {
  Settings();  // the focus frame's look comes with them
  _focus.Update();
  // Asked in the order pressed; a press may add more (none today), so take the list first.
  std::vector<Action> asked;
  // An action added while these run waits for the next frame.
  asked.swap(_asked);
  for (Action action : asked) Run(action);
  Steer(seconds);
}

// Taps are only queued on the pointer input, with a finger of their own, so they also work while
// the steering finger is down.
void SdlDesktopControls::Run(Action action) {
  switch (action) {
    case Action::Tap:
      if (engine::Selectable* focused = _focus.Focused())
        _pointers.VirtualTap(Round(engine::FocusNavigator::CentreOf(focused)));
      else if (engine::Selectable* main = engine::FocusNavigator::ShortcutFor(engine::KeyShortcut::Key::Tap))
        _pointers.VirtualTap(Round(engine::FocusNavigator::CentreOf(main)));
      else
        _pointers.VirtualTap(Round(Pixels(Settings().tapPoint)));
      break;
    case Action::Back:
      if (engine::Selectable* back = engine::FocusNavigator::ShortcutFor(engine::KeyShortcut::Key::Back))
        _pointers.VirtualTap(Round(engine::FocusNavigator::CentreOf(back)));
      else
        _back = true;
      break;
    case Action::Next: _focus.MoveFocus(engine::FocusNavigator::Move::Next); break;
    case Action::Previous: _focus.MoveFocus(engine::FocusNavigator::Move::Previous); break;
    case Action::Up: _focus.MoveFocus(engine::FocusNavigator::Move::Up); break;
    case Action::Down: _focus.MoveFocus(engine::FocusNavigator::Move::Down); break;
    case Action::Left: _focus.MoveFocus(engine::FocusNavigator::Move::Left); break;
    case Action::Right: _focus.MoveFocus(engine::FocusNavigator::Move::Right); break;
  }
}

void SdlDesktopControls::Steer(double seconds) {
  const engine::VirtualFingerSettings& s = Settings();
  const float width = static_cast<float>(_pointers.PixelWidth());
  if (!Holding()) {
    _pointers.VirtualUp();
    return;
  }
  const float axis = SteerAxis();
  const Vector2 rest = Pixels(s.restPoint);
  // Whole pixels, as a mouse or a touch screen gives them.
  const auto at = [&](float x) { return Vector2(std::round(std::clamp(x, 0.f, width - 1.f)), std::round(rest.y)); };
  if (!_pointers.VirtualIsDown()) {
    // Steering hides the focus: the hands are on the game now.
    _focus.Clear();
    // Each new press starts from the rest point again, whatever the last one drifted to.
    _baseX = rest.x;
    _pointers.VirtualDown(at(_baseX + axis * s.reach * width));
    return;
  }
  // The finger slides on while the steering is held, so the game's drag, which forgets a
  // held offset over time, keeps its strength; reach and drift are authored to match.
  _baseX = std::clamp(_baseX + axis * s.drift * width * static_cast<float>(seconds), 0.f, width - 1.f);
  // The base was clamped to the screen as well as the sum, so after a long push against an edge,
  // steering back takes effect at once instead of first undoing drift beyond it.
  _pointers.VirtualMove(at(_baseX + axis * s.reach * width));
}

// Sticks are zeroed but their controllers stay open; a stick still pushed counts again only when
// its next axis event arrives.
void SdlDesktopControls::Release() {
  _keys.clear();
  for (auto& [id, stick] : _controllers) stick.x = stick.y = 0.f;
  _asked.clear();
  _pointers.VirtualUp();
}

// Reading clears the flag, so several back presses between two calls count as one.
bool SdlDesktopControls::TakeBack() {
  const bool back = _back;
  _back = false;
  return back;
}
