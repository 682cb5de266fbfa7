#pragma once
// Pulses on a game controller's rumble motors through SDL. The first controller that can
// rumble is used; one plugged in later is picked up at the next frame, and a pulled one is
// let go. Without a controller pulses are dropped (said once in the log).
#include <string>

#include "platform/haptics/HapticsBackend.h"

struct _SDL_GameController;

namespace engine {

class SdlHapticsBackend final : public HapticsBackend {
 public:
  // Starts SDL's controller subsystem; without it the backend has no device and says why.
  SdlHapticsBackend();
  ~SdlHapticsBackend() override;
  SdlHapticsBackend(const SdlHapticsBackend&) = delete;
  SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

  void Poll() override;
  void Play(HapticImpact kind, const HapticPulse* pulse) override;
  bool HasDevice() const override { return _controller != nullptr; }
  std::string DeviceName() const override { return _name; }

 private:
  void Close();

  bool _started = false;
  _SDL_GameController* _controller = nullptr;
  std::string _name;
  int _joysticks = -1;  // devices seen at the last look, to notice a plug
  bool _toldNoDevice = false;
};

}  // namespace engine
