#include "finish/BodyThrow.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/scene/GameObject.h"

namespace {
// Time in the air before a resting body counts as landed, so the push's first step is not
// taken for a landing.
constexpr float MinFlyTime = 0.3f;
}  // namespace

void BodyThrow::Start(engine::Rigidbody* body, const engine::Vector3& direction, float force, int iterations,
                      int pushCount, const Settings& settings) {
  _body = body;
  _settings = settings;
  const float length = glm::length(direction);
  _direction = length > 1e-6f ? direction / length : engine::Vector3(0.f, 0.f, 1.f);
  _iterations = std::max(1, iterations);
  _pushCount = std::max(1, pushCount);
  _pushesDone = 0;
  _flyTime = 0.f;
  _restTime = 0.f;
  _lastVerticalSpeed = 0.f;
  _isFlying = body != nullptr;
  if (!body) return;
  // A killed character's body is kinematic with its collider off; the throw needs both back.
  if (engine::GameObject* go = body->gameObject())
    if (auto* collider = go->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  body->SetIsKinematic(false);
  body->SetConstraints(engine::RigidbodyConstraints::None);
  body->SetDrag(settings.Drag);
  body->SetVelocity(engine::Vector3(0.f));
  body->WakeUp();
  BeginPush(force);
}

void BodyThrow::BeginPush(float force) {
  _force = force;
  _stepsLeft = _iterations;
  ++_pushesDone;
}

bool BodyThrow::Step(float deltaTime) {
  engine::Rigidbody* body = _body.Get();
  if (!_isFlying) return false;
  if (!body) {
    _isFlying = false;
    return true;
  }
  _flyTime += deltaTime;
  if (_stepsLeft > 0) {
    --_stepsLeft;
    body->AddForce(_direction * (_force / static_cast<float>(_iterations)), engine::ForceMode::VelocityChange);
    return false;
  }
  const engine::Vector3 velocity = body->Velocity();
  // A touch-down: the fall stopped. Bounces left push again, weaker.
  if (_lastVerticalSpeed < -1.f && velocity.y > _lastVerticalSpeed * 0.5f && _pushesDone < _pushCount) {
    BeginPush(_force * _settings.BounceShare);
  }
  _lastVerticalSpeed = velocity.y;
  _restTime = glm::length(velocity) < _settings.RestSpeed ? _restTime + deltaTime : 0.f;
  const bool rested = _flyTime > MinFlyTime && _restTime >= _settings.RestTime;
  const bool lost = _flyTime >= _settings.MaxFlyTime || body->Position().y < _settings.MinHeight;
  if (rested || lost) {
    _isFlying = false;
    return true;
  }
  return false;
}
