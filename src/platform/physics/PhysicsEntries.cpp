/*
 * Converts poses, vectors and rotations between the engine's maths types and Bullet's, and
 * composes and inverts rigid poses, which carry no scale.
 */
#include "platform/physics/PhysicsEntries.h"

#include <LinearMath/btTransform.h>

namespace engine::physics_detail {

Pose operator*(const Pose& a, const Pose& b) { return {a.position + a.rotation * b.position, a.rotation * b.rotation}; }

Pose Inverse(const Pose& p) {
  // Undoes the rotation on the negated position, so that p * Inverse(p) gives the identity pose.
  Quaternion inverse = glm::inverse(p.rotation);
  return {inverse * -p.position, inverse};
}

btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

Quaternion FromBullet(const btQuaternion& q) {
  // Filled by name because the two constructors order the components differently: w comes first
  // here, last in Bullet.
  Quaternion out;
  out.x = q.x();
  out.y = q.y();
  out.z = q.z();
  out.w = q.w();
  return out;
}

btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }

Pose FromBullet(const btTransform& t) { return {FromBullet(t.getOrigin()), FromBullet(t.getRotation())}; }

}  // namespace engine::physics_detail
