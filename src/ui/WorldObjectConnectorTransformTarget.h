#pragma once
// A marker target at its own object's place.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "ui/IWorldObjectConnectorTarget.h"

class WorldObjectConnectorTransformTarget : public engine::Behaviour, public IWorldObjectConnectorTarget {
  ENGINE_TYPE(WorldObjectConnectorTransformTarget)

 public:
  engine::Vector3 WorldObjectPosition() const override { return transform()->Position(); }
};
