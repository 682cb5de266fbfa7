#pragma once
// Something in the 3D scene an on-screen marker points at.
#include "platform/math/Math.h"

class IWorldObjectConnectorTarget {
 public:
  virtual ~IWorldObjectConnectorTarget() = default;
  virtual engine::Vector3 WorldObjectPosition() const = 0;
};
