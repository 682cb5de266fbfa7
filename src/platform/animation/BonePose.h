#pragma once
// The local pose of one bone, and the blend of two poses used by cross-fades. Interface
// objects add their rectangle's anchored position and their canvas group's alpha.
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

struct BonePose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  Vector2 anchoredPosition{0, 0};
  float alpha = 1.f;

  static BonePose Of(const Transform& t) {
    BonePose pose{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    if (GameObject* go = t.gameObject()) {
      if (auto* rect = go->GetComponent<RectTransform>()) pose.anchoredPosition = rect->AnchoredPosition();
      if (auto* group = go->GetComponent<CanvasGroup>()) pose.alpha = group->Alpha();
    }
    return pose;
  }
  // weight 0 gives a, 1 gives b; rotations take the short way round.
  static BonePose Blend(const BonePose& a, const BonePose& b, float weight) {
    return {math::Lerp(a.position, b.position, weight), math::Slerp(a.rotation, b.rotation, weight),
            math::Lerp(a.scale, b.scale, weight),
            a.anchoredPosition + (b.anchoredPosition - a.anchoredPosition) * math::Clamp01(weight),
            math::Lerp(a.alpha, b.alpha, weight)};
  }
  // Writes the animated parts; what the object lacks (a rectangle, a canvas group) is skipped.
  void ApplyTo(Transform& t, bool withPosition, bool withRotation, bool withScale, bool withAnchored,
               bool withAlpha) const {
    if (withPosition) t.SetLocalPosition(position);
    if (withRotation) t.SetLocalRotation(rotation);
    if (withScale) t.SetLocalScale(scale);
    if (!withAnchored && !withAlpha) return;
    GameObject* go = t.gameObject();
    if (!go) return;
    if (withAnchored)
      if (auto* rect = go->GetComponent<RectTransform>()) rect->SetAnchoredPosition(anchoredPosition);
    if (withAlpha)
      if (auto* group = go->GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
  }
};

}  // namespace engine
