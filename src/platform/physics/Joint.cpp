/*
 * Registers the joint with the physics world on enable and takes it out on disable or destruction.
 * Setters store their value first and notify the world only while the joint is registered.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Joint::~Joint() {
  if (_registeredIn) PhysicsWorld::Detach(this);
}

void Joint::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("connectedBody", _connectedBody);
  v("anchor", _anchor);
  v("enableCollision", _enableCollision);
}

Rigidbody* Joint::ConnectedBody() const { return _connectedBody.Get(); }

bool Joint::ConnectedBodyLost() const { return _connectedGiven && !_connectedBody.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  // Passing null also clears the flag, so the joint then ties to the world instead of counting as
  // lost.
  _connectedGiven = body != nullptr;
  FrameChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
  _anchor = anchor;
  FrameChanged();
}

void Joint::SetEnableCollision(bool enable) {
  if (_enableCollision == enable) return;
  _enableCollision = enable;
  FrameChanged();
}

bool Joint::IsActiveInWorld() const { return PhysicsWorld::JointActive(this); }

void Joint::OnEnable() {
  // A body filled in through Reflect bypasses the setter; noting it here lets ConnectedBodyLost
  // recognise its later destruction.
  if (_connectedBody.Get()) _connectedGiven = true;
  PhysicsWorld::Attach(this);
}

void Joint::OnDisable() { PhysicsWorld::Detach(this); }

void Joint::FrameChanged() {
  if (_registeredIn) PhysicsWorld::Changed(this, true);
}

void Joint::LimitsChanged() {
  if (_registeredIn) PhysicsWorld::Changed(this, false);
}

}  // namespace engine
