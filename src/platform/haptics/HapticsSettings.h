#pragma once
// The authored feel of every impact kind ("Settings/HapticsSettings"). A kind without a pulse,
// or None, plays nothing.
#include <vector>

#include "platform/haptics/HapticPulse.h"
#include "platform/scene/ScriptableObject.h"

namespace engine {

class HapticsSettings final : public ScriptableObject {
  ENGINE_TYPE(HapticsSettings)

 public:
  static constexpr const char* ResourcePath = "Settings/HapticsSettings";

  void Reflect(Visitor& v) override;
  // Strengths out of 0..1 and lengths out of 0..5000 ms are clamped, with one warning each.
  void OnLoaded() override;

  // Null for a kind with no pulse (and for None).
  const HapticPulse* PulseOf(HapticImpact kind) const;
  void SetPulses(std::vector<HapticPulse> pulses) { _pulses = std::move(pulses); }

  static constexpr int MaxMilliseconds = 5000;

 private:
  std::vector<HapticPulse> _pulses;
};

}  // namespace engine
