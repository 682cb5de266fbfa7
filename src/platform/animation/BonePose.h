#pragma once
// The local pose of one bone, and the blend of two poses used by cross-fades.
#include "platform/math/Math.h"
#include "platform/scene/Transform.h"

namespace engine {

struct BonePose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};

  static BonePose Of(const Transform& t) { return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()}; }
  // weight 0 gives a, 1 gives b; rotations take the short way round.
  static BonePose Blend(const BonePose& a, const BonePose& b, float weight) {
    return {math::Lerp(a.position, b.position, weight), math::Slerp(a.rotation, b.rotation, weight),
            math::Lerp(a.scale, b.scale, weight)};
  }
};

}  // namespace engine
