#pragma once
// Base of the joints that tie the Rigidbody on this object to connectedBody (or to the world
// when it is null). The joint frame is taken when the joint is made: its position is anchor
// (local to this object), its axes come from the subclass; the pose the bodies have then is
// the joint's rest pose. While either body is missing from the simulation the joint waits.
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {

class Rigidbody;
class ScenePhysics;
namespace physics_detail {
struct JointEntry;
}

class Joint : public Behaviour {
  ENGINE_TYPE(Joint)

 public:
  ~Joint() override;
  void Reflect(Visitor& v) override;

  Rigidbody* ConnectedBody() const;
  void SetConnectedBody(Rigidbody* body);
  const Vector3& Anchor() const { return _anchor; }
  void SetAnchor(const Vector3& anchor);
  // Whether the two bodies still collide with each other.
  bool EnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);

  // True while the joint acts in the simulation.
  bool IsActiveInWorld() const;
  // The connected body was set and has been destroyed since: the joint stays off (rather
  // than holding on to the world) until a body is set again.
  bool ConnectedBodyLost() const;

 protected:
  Joint() = default;
  void OnEnable() override;
  void OnDisable() override;
  // Frame or body changes remake the joint from the current pose; limits are applied in place.
  void FrameChanged();
  void LimitsChanged();
  physics_detail::JointEntry* Entry() const { return _entry; }

 private:
  friend class PhysicsWorld;
  friend class ScenePhysics;
  Ref<Rigidbody> _connectedBody;
  Vector3 _anchor{0, 0, 0};
  bool _enableCollision = false;
  bool _connectedGiven = false;
  ScenePhysics* _registeredIn = nullptr;  // the scene physics it is registered with
  physics_detail::JointEntry* _entry = nullptr;  // owned by the physics world
};

}  // namespace engine
