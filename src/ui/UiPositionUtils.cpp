/*
 * Reads and writes positions in one convention, so callers need not know whether an object has a
 * rect transform. The getter and setter mirror each other: a value read from an object can be
 * written back to it.
 */
#include "ui/UiPositionUtils.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector3;

Vector3 UiPositionUtils::WorldPosition(const engine::Transform* transform) {
  if (!transform) return Vector3(0.f);
  if (auto* rect = transform->gameObject()->GetComponent<RectTransform>()) {
    engine::Vector2 screen = rect->ScreenPosition();
    return Vector3(screen.x, screen.y, transform->LocalPosition().z);
  }
  return transform->Position();
}

void UiPositionUtils::SetWorldPosition(engine::Transform* transform, const Vector3& position) {
  if (!transform) return;
  if (auto* rect = transform->gameObject()->GetComponent<RectTransform>()) {
    rect->SetScreenPosition({position.x, position.y});
    // Read after the screen position is set, so that writing the depth keeps the new x and y.
    Vector3 local = transform->LocalPosition();
    local.z = position.z;
    transform->SetLocalPosition(local);
    return;
  }
  transform->SetPosition(position);
}

float UiPositionUtils::PixelScale(const engine::Transform* transform) {
  if (!transform) return 1.f;
  auto* rect = transform->gameObject()->GetComponent<RectTransform>();
  if (!rect) return 1.f;
  engine::Vector2 scale = rect->PixelScale();
  float s = std::fabs(scale.x);
  // A mirrored scale of -2 gives 2; zero, infinite or NaN gives 1, so callers can divide by the
  // result.
  return std::isfinite(s) && s > 0.f ? s : 1.f;
}
