#pragma once
// The curves of one bone in a clip. Rotation curves are Euler degrees (applied Z, X, Y like
// every authored rotation); they are sampled per axis and turned into a rotation after.
// Interface objects have two more: anchoredPosition (x, y in canvas units, moves the
// object's RectTransform) and alpha (0..1, the CanvasGroup on the object), so screens can
// slide and fade as well as scale.
#include <algorithm>

#include "platform/animation/Vector3Curves.h"

namespace engine {

enum class BoneProperty { Position, Rotation, Scale };

struct BoneCurves {
  Vector3Curves position;
  Vector3Curves rotation;
  Vector3Curves scale;
  Vector3Curves anchoredPosition;
  AnimationCurve alpha;

  void Reflect(Visitor& v) {
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
    v("anchoredPosition", anchoredPosition);
    v("alpha", alpha);
  }

  bool Animated() const {
    return position.Animated() || rotation.Animated() || scale.Animated() || anchoredPosition.Animated() ||
           !alpha.keys.empty();
  }
  float LastKeyTime() const {
    float last = std::max({position.LastKeyTime(), rotation.LastKeyTime(), scale.LastKeyTime(),
                           anchoredPosition.LastKeyTime()});
    return alpha.keys.empty() ? last : std::max(last, alpha.keys.back().time);
  }

  Vector3Curves& Of(BoneProperty p) {
    return p == BoneProperty::Position ? position : (p == BoneProperty::Rotation ? rotation : scale);
  }
  const Vector3Curves& Of(BoneProperty p) const {
    return p == BoneProperty::Position ? position : (p == BoneProperty::Rotation ? rotation : scale);
  }
};

}  // namespace engine
