#pragma once
// A state of an animator controller: the clip it plays and how fast.
// { "name": "Run", "clip": "@Animation/Clips/Run", "speedParameter": "Speed" }
// A state with a placeholder plays whatever clip an animator puts under that name
// (Animator::SetOverride), and its own clip, when it has one, otherwise.
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/scene/Reflection.h"

namespace engine {

// Clip: as the clip says; Loop / Once: forced for this state.
enum class AnimatorLoopMode { Clip, Loop, Once };

struct AnimatorState {
  std::string name;
  Ref<AnimationClip> clip;
  std::string placeholder;
  float speed = 1.f;
  // A float parameter multiplied into the speed ("" for none).
  std::string speedParameter;
  AnimatorLoopMode loop = AnimatorLoopMode::Clip;
  // A float parameter giving where in its cycle the state starts, as a fraction of the clip
  // (its whole part is dropped): runners with different offsets do not run in step.
  std::string cycleOffsetParameter;

  // Indices of the parameters in the controller; set when the controller is compiled.
  int speedParameterIndex = -1;
  int cycleOffsetParameterIndex = -1;

  void Reflect(Visitor& v) {
    v("name", name);
    v("clip", clip);
    v("placeholder", placeholder);
    v("speed", speed);
    v("speedParameter", speedParameter);
    v("loop", loop);
    v("cycleOffsetParameter", cycleOffsetParameter);
  }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorLoopMode, {"Clip", engine::AnimatorLoopMode::Clip},
                  {"Loop", engine::AnimatorLoopMode::Loop}, {"Once", engine::AnimatorLoopMode::Once})
