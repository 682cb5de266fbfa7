#pragma once
// Whether a ray cast or overlap query reports trigger colliders.
#include "platform/scene/Reflection.h"

namespace engine {

enum class QueryTriggerInteraction {
  UseGlobal,  // follow Physics::QueriesHitTriggers()
  Ignore,
  Collide,
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::QueryTriggerInteraction, {"UseGlobal", engine::QueryTriggerInteraction::UseGlobal},
                  {"Ignore", engine::QueryTriggerInteraction::Ignore},
                  {"Collide", engine::QueryTriggerInteraction::Collide})
