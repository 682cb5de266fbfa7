#pragma once
// How Rigidbody::AddForce and AddTorque read their vector, over one physics step of length dt.
#include "platform/scene/Reflection.h"

namespace engine {

enum class ForceMode {
  Force,           // spread over the step and divided by the mass: dv = F / m * dt
  Acceleration,    // spread over the step, mass ignored: dv = a * dt
  Impulse,         // at once, divided by the mass: dv = J / m
  VelocityChange,  // at once, mass ignored: dv = v
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ForceMode, {"Force", engine::ForceMode::Force},
                  {"Acceleration", engine::ForceMode::Acceleration}, {"Impulse", engine::ForceMode::Impulse},
                  {"VelocityChange", engine::ForceMode::VelocityChange})
