#pragma once
#include "platform/math/Math.h"

// Copies of a quaternion with one raw component replaced; no renormalization.
class QuaternionUtils {
 public:
  static engine::Quaternion SetX(engine::Quaternion source, float value);
  static engine::Quaternion SetY(engine::Quaternion source, float value);
  static engine::Quaternion SetZ(engine::Quaternion source, float value);
  static engine::Quaternion SetW(engine::Quaternion source, float value);
};
