#pragma once
// One test of a transition on a parameter: { "parameter": "Speed", "mode": "Greater", "threshold": 0.1 }.
// If: a bool or trigger is set; IfNot: a bool is clear; Greater / Less: a float or int
// against the threshold; Equals / NotEqual: an int against the threshold.
#include <string>

#include "platform/scene/Reflection.h"

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;

  // Index of the parameter in the controller; set when the controller is compiled.
  int parameterIndex = -1;

  void Reflect(Visitor& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("threshold", threshold);
  }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, {"If", engine::AnimatorConditionMode::If},
                  {"IfNot", engine::AnimatorConditionMode::IfNot}, {"Greater", engine::AnimatorConditionMode::Greater},
                  {"Less", engine::AnimatorConditionMode::Less}, {"Equals", engine::AnimatorConditionMode::Equals},
                  {"NotEqual", engine::AnimatorConditionMode::NotEqual})
