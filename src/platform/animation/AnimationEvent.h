#pragma once
// A named moment in a clip (a footstep, the impact of a punch). Authored in the clip; when
// playback crosses it the animator hands a copy, with the playing state filled in, to the
// receivers on its object.
#include <string>

#include "platform/scene/Reflection.h"

namespace engine {

class Animator;
class AnimationClip;

struct AnimationEvent {
  float time = 0;  // normalized, 0..1 of the clip
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;

  // Filled when the event is sent; not authored.
  std::string stateName;
  const AnimationClip* clip = nullptr;
  Animator* animator = nullptr;

  void Reflect(Visitor& v) {
    v("time", time);
    v("function", functionName);
    v("string", stringParameter);
    v("float", floatParameter);
    v("int", intParameter);
  }
};

}  // namespace engine
