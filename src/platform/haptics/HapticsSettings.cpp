/*
 * Holds the authored pulses, brings their values into range after loading and finds the one for a
 * kind by a linear search.
 */
#include "platform/haptics/HapticsSettings.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Log.h"

namespace engine {

namespace {

std::string KindName(HapticImpact kind) {
  for (const auto& [name, value] : EnumNames<HapticImpact>::Values())
    if (value == kind) return name;
  // A value without a registered name is shown as its number.
  return std::to_string(static_cast<int>(kind));
}

}  // namespace

void HapticsSettings::Reflect(Visitor& v) { v("_pulses", _pulses); }

void HapticsSettings::OnLoaded() {
  for (HapticPulse& pulse : _pulses) {
    // The copy reveals whether clamping changed anything: a low of 1.5 becomes 1, differs from the
    // copy and is logged.
    const HapticPulse authored = pulse;
    pulse.low = std::clamp(pulse.low, 0.f, 1.f);
    pulse.high = std::clamp(pulse.high, 0.f, 1.f);
    pulse.milliseconds = std::clamp(pulse.milliseconds, 0, MaxMilliseconds);
    if (authored.low != pulse.low || authored.high != pulse.high || authored.milliseconds != pulse.milliseconds)
      Log::Warning("HapticsSettings '" + Name() + "': the pulse of " + KindName(pulse.kind) +
                   " is out of range (strengths 0..1, 0.." + std::to_string(MaxMilliseconds) + " ms); clamped");
  }
}

// The first match wins over later duplicates. The pointer leads into _pulses, so SetPulses
// invalidates it.
const HapticPulse* HapticsSettings::PulseOf(HapticImpact kind) const {
  if (kind == HapticImpact::None) return nullptr;
  for (const HapticPulse& pulse : _pulses)
    if (pulse.kind == kind) return &pulse;
  return nullptr;
}

}  // namespace engine
