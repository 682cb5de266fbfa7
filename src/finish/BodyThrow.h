#pragma once
// Throws a body as one rigid piece: a push spread over a few physics steps, more pushes at
// each touch-down while bounces remain, and the landing once it has come to rest (or has
// fallen off, or has flown too long). Stands in for a ragdoll's push.
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Reflection.h"

namespace engine {
class Rigidbody;
}

class BodyThrow {
 public:
  struct Settings {
    // Speeds below this count as resting.
    float RestSpeed = 0.6f;
    // Seconds at rest that make a landing.
    float RestTime = 0.25f;
    // A throw lands by force after this long, or once the body falls below MinHeight.
    float MaxFlyTime = 10.f;
    float MinHeight = -3.f;
    // Each bounce pushes with this share of the push before it.
    float BounceShare = 0.5f;
    // Air and ground drag of the thrown body, so it slows to a stop instead of sliding on.
    float Drag = 0.f;

    void Reflect(engine::Visitor& v) {
      v("RestSpeed", RestSpeed);
      v("RestTime", RestTime);
      v("MaxFlyTime", MaxFlyTime);
      v("MinHeight", MinHeight);
      v("BounceShare", BounceShare);
      v("Drag", Drag);
    }
  };

  // Frees the body (dynamic, free to tumble) and starts the first push: `force` metres a
  // second along `direction`, in `iterations` equal steps.
  void Start(engine::Rigidbody* body, const engine::Vector3& direction, float force, int iterations, int pushCount,
             const Settings& settings);
  // One physics step; true on the step the throw lands.
  bool Step(float deltaTime);
  bool IsFlying() const { return _isFlying; }
  int PushesDone() const { return _pushesDone; }

 private:
  void BeginPush(float force);

  engine::Ref<engine::Rigidbody> _body;
  Settings _settings;
  engine::Vector3 _direction{0.f, 0.f, 1.f};
  float _force = 0.f;
  int _iterations = 1;
  int _pushCount = 1;
  int _pushesDone = 0;
  int _stepsLeft = 0;
  float _flyTime = 0.f;
  float _restTime = 0.f;
  float _lastVerticalSpeed = 0.f;
  bool _isFlying = false;
};
