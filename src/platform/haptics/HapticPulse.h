#pragma once
// How one kind of impact feels on a game controller: the strength of its two rumble motors
// (the heavy low-frequency one and the light high-frequency one, 0..1) and how long it lasts.
#include "platform/haptics/HapticImpact.h"
#include "platform/scene/Reflection.h"

namespace engine {

struct HapticPulse {
  HapticImpact kind = HapticImpact::None;
  float low = 0.f;
  float high = 0.f;
  int milliseconds = 0;

  void Reflect(Visitor& v);
};

}  // namespace engine
