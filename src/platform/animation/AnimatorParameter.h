#pragma once
// A named input of an animator controller that game code sets and transitions read.
// In content: { "name": "Speed", "type": "Float", "default": 1 } ("default": true for bools).
#include <stdexcept>
#include <string>

#include "platform/scene/Reflection.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// The authored default of any parameter type: a number, or a bool read as 1 / 0.
struct AnimatorParameterDefault {
  float value = 0;
};

inline void to_json(Json& j, const AnimatorParameterDefault& d) { j = d.value; }
inline void from_json(const Json& j, AnimatorParameterDefault& d) {
  if (j.is_boolean()) d.value = j.get<bool>() ? 1.f : 0.f;
  else if (j.is_number()) d.value = j.get<float>();
  else throw std::runtime_error("a parameter default must be a number or a bool, got " + j.dump());
}

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  AnimatorParameterDefault defaultValue;

  void Reflect(Visitor& v) {
    v("name", name);
    v("type", type);
    v("default", defaultValue);
  }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, {"Float", engine::AnimatorParameterType::Float},
                  {"Int", engine::AnimatorParameterType::Int}, {"Bool", engine::AnimatorParameterType::Bool},
                  {"Trigger", engine::AnimatorParameterType::Trigger})
