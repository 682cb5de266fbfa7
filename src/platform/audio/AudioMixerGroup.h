#pragma once
// One group of a mixer: a named bus with its own volume in decibels, feeding its parent.
// A group may expose its volume under a parameter name that game code sets (SetFloat).
#include <string>

#include "platform/scene/Reflection.h"

namespace engine {

struct AudioMixerGroup {
  std::string name;
  std::string parent;     // "" for the root group
  float volume = 0.f;     // decibels; -80 or below is silence
  std::string exposedAs;  // parameter name, "" when not exposed

  void Reflect(Visitor& v);
};

}  // namespace engine
