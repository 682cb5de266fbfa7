/*
 * Plays pulses on the first SDL controller that accepts a rumble call. Poll picks the controller
 * and drops it once it is detached; Play only uses what Poll left open and never searches itself.
 * The constructor polls once, so a pad that is already plugged in is ready before the first frame.
 */
#include "platform/haptics/SdlHapticsBackend.h"

#include <SDL.h>

#include <algorithm>

#include "platform/runtime/Log.h"

namespace engine {

SdlHapticsBackend::SdlHapticsBackend() {
  _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!_started) Log::Warning(std::string("No game controllers: ") + SDL_GetError());
  Poll();
}

SdlHapticsBackend::~SdlHapticsBackend() {
  // The controller is closed while its subsystem still runs. SDL counts subsystem starts, so only
  // a successful start is paired with a quit.
  Close();
  if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHapticsBackend::Close() {
  if (_controller) SDL_GameControllerClose(_controller);
  _controller = nullptr;
  _name.clear();
}

void SdlHapticsBackend::Poll() {
  if (!_started) return;
  if (_controller && !SDL_GameControllerGetAttached(_controller)) {
    Log::Info("Game controller " + _name + " is gone");
    Close();
  }
  const int joysticks = SDL_NumJoysticks();
  // The count starts at -1, so the first look always scans. Remembering it keeps devices that were
  // turned down from being opened again on every poll.
  if (_controller || joysticks == _joysticks) return;
  _joysticks = joysticks;
  for (int i = 0; i < joysticks; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    // A controller without motors can still steer; only one that rumbles plays pulses.
    if (SDL_GameControllerRumble(controller, 0, 0, 0) != 0) {
      SDL_GameControllerClose(controller);
      continue;
    }
    _controller = controller;
    const char* name = SDL_GameControllerName(controller);
    _name = name ? name : "without a name";
    Log::Info("Haptic pulses play on game controller " + _name);
    _toldNoDevice = false;
    return;
  }
}

void SdlHapticsBackend::Play(HapticImpact kind, const HapticPulse* pulse) {
  if (!pulse) return;
  if (!_controller) {
    if (!_toldNoDevice) Log::Info("No game controller that can rumble: haptic pulses are not played");
    _toldNoDevice = true;
    return;
  }
  // Clamping comes before the cast so the result fits 16 bits: 0.5 gives 32767 and 1.5 gives
  // 65535.
  auto motor = [](float strength) { return static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 0xFFFF); };
  SDL_GameControllerRumble(_controller, motor(pulse->low), motor(pulse->high),
                           static_cast<Uint32>(std::max(0, pulse->milliseconds)));
}

}  // namespace engine
