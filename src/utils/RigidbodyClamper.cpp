/*
 * Awake and FixedUpdate apply the same test for a usable maximum. Awake logs each bad entry and a
 * missing body, and FixedUpdate then passes over them silently, so a wrong setup doesn't warn on
 * every physics step. Each entry reads the body's current value, and the body is written back just
 * when its limit is exceeded.
 */
#include "utils/RigidbodyClamper.h"

#include <cmath>
#include <string>

#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"

using engine::Vector3;

namespace {
// Zero is a valid limit and brings that motion to a stop; negative, infinite and NaN values are
// not limits.
bool IsLimit(float maxValue) { return std::isfinite(maxValue) && maxValue >= 0.f; }

// Only a body that is too fast is touched, so resting bodies are left asleep.
bool ClampMagnitude(Vector3& v, float maxLength) {
  const float length = glm::length(v);
  // Negated so that a NaN length also leaves the vector alone. Limits are at least 0, so a length
  // that gets past this line is positive and can be divided by.
  if (!(length > maxLength)) return false;
  // Keeps the direction: (6, 0, 8) has length 10, so a limit of 5 scales it by 0.5 to (3, 0, 4).
  v *= maxLength / length;
  return true;
}
}  // namespace

void RigidbodyClamper::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_clampInfos", _clampInfos);
  v("_rigidbody", _rigidbody);
}

void RigidbodyClamper::Awake() {
  for (const ClampInfo& info : _clampInfos) {
    // An entry of type None clamps nothing, so its maximum is not checked.
    if (info.Type == ClampType::None || IsLimit(info.MaxValue)) continue;
    engine::ComponentLog::Warning(*this, "maximum " + std::to_string(info.MaxValue) +
                                  " is not a speed, the entry is skipped");
  }
  if (!_rigidbody && !_clampInfos.empty())
    engine::ComponentLog::Warning(*this, "no rigid body to clamp");
}

void RigidbodyClamper::FixedUpdate() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  for (const ClampInfo& info : _clampInfos) {
    if (!IsLimit(info.MaxValue)) continue;
    switch (info.Type) {
      case ClampType::Velocity: {
        Vector3 velocity = body->Velocity();
        if (ClampMagnitude(velocity, info.MaxValue)) body->SetVelocity(velocity);
        break;
      }
      case ClampType::AngularVelocity: {
        Vector3 angular = body->AngularVelocity();
        if (ClampMagnitude(angular, info.MaxValue)) body->SetAngularVelocity(angular);
        break;
      }
      case ClampType::None:
        break;
    }
  }
}
