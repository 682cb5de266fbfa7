#pragma once
// What plays a pulse: the window's game controllers, or the null twin headless and in tests.
#include <string>

#include "platform/haptics/HapticPulse.h"

namespace engine {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // Once a frame: picks up controllers plugged in or pulled out since.
  virtual void Poll() {}
  // Plays an impact on the device in use with its authored pulse (null when the kind has
  // none); nothing when there is no device.
  virtual void Play(HapticImpact kind, const HapticPulse* pulse) = 0;
  virtual bool HasDevice() const = 0;
  // What the device is, for the log ("" when there is none).
  virtual std::string DeviceName() const { return {}; }
};

}  // namespace engine
