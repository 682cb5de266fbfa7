#pragma once
// The haptics of headless runs and tests: no device, the impacts asked for written down in
// order (the latest MaxKept of them, so a long run does not grow).
#include <deque>

#include "platform/haptics/HapticsBackend.h"

namespace engine {

class NullHapticsBackend final : public HapticsBackend {
 public:
  static constexpr size_t MaxKept = 4096;

  void Play(HapticImpact kind, const HapticPulse* pulse) override {
    if (_played.size() == MaxKept) _played.pop_front();
    _played.push_back(kind);
  }
  bool HasDevice() const override { return false; }

  const std::deque<HapticImpact>& Played() const { return _played; }
  void ClearPlayed() { _played.clear(); }

 private:
  std::deque<HapticImpact> _played;
};

}  // namespace engine
