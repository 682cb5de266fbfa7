#pragma once
// The curves of one bone in a clip. Rotation curves are Euler degrees (applied Z, X, Y like
// every authored rotation); they are sampled per axis and turned into a rotation after.
#include "platform/animation/Vector3Curves.h"

namespace engine {

enum class BoneProperty { Position, Rotation, Scale };

struct BoneCurves {
  Vector3Curves position;
  Vector3Curves rotation;
  Vector3Curves scale;

  void Reflect(Visitor& v) {
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
  }

  Vector3Curves& Of(BoneProperty p) {
    return p == BoneProperty::Position ? position : (p == BoneProperty::Rotation ? rotation : scale);
  }
  const Vector3Curves& Of(BoneProperty p) const {
    return p == BoneProperty::Position ? position : (p == BoneProperty::Rotation ? rotation : scale);
  }
};

}  // namespace engine
