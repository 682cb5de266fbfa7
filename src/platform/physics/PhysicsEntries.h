#pragma once
// Inside the physics folder only: what the world keeps for each registered collider,
// rigidbody and joint. Bullet's objects are reached through pointers declared here, so the
// header needs none of Bullet's; the .cpp files that use them include Bullet themselves.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/ColliderShape.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;
class btVector3;
class btQuaternion;
class btTransform;

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class Transform;

namespace physics_detail {

struct BodyEntry;
struct ColliderEntry;

struct Pose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

// What a Bullet object's user pointer leads to.
struct ObjectTag {
  BodyEntry* body = nullptr;          // the rigidbody the object moves with; null when static
  ColliderEntry* collider = nullptr;  // the collider of an object of its own; null for a body's compound
  uint32_t layers = 0;                // layer bits of the colliders it holds
  bool trigger = false;
};

struct ColliderEntry {
  Collider* collider = nullptr;
  int id = 0;                 // instance id of the collider
  BodyEntry* body = nullptr;  // attached rigidbody; null: static
  bool trigger = false;
  int layer = 0;
  bool placed = false;        // in the simulation (own object in the world, or a body's child)
  ColliderShape shape;        // as built
  btCollisionShape* btShape = nullptr;
  // Static and trigger colliders have an object of their own; a body's solid colliders are
  // children of its compound instead.
  btCollisionObject* object = nullptr;
  Pose lastPose;              // world pose last given to the own object
  int childIndex = -1;        // in the body's compound
  Pose local;                 // pose in the body object's frame (solid children)
  ObjectTag tag;
  size_t slot = 0;            // index in the world's list
};

// Settings as last given to Bullet, to notice changes made through reflection.
struct BodySettings {
  float mass = 1;
  bool kinematic = false;
  bool useGravity = true;
  int constraints = 0;
  bool detect = true;
  std::optional<Vector3> inertia;
  bool operator==(const BodySettings&) const = default;
};

struct BodyEntry {
  Rigidbody* rigidbody = nullptr;
  btRigidBody* body = nullptr;
  btCompoundShape* compound = nullptr;               // owned; null with one plain child or none
  std::vector<ColliderEntry*> solids;                // compound child order
  std::vector<btCollisionShape*> retired;            // shapes to free once the compound is rebuilt
  Pose principal;                                    // body frame in the object's frame (centre of mass)
  Vector3 inertiaPerMass{1.f / 6, 1.f / 6, 1.f / 6};  // from the colliders, for a mass of 1
  BodySettings applied;
  bool hasSettings = false;
  bool inWorld = false;
  bool shapeDirty = true;
  bool settingsDirty = true;
  Pose lastPose;                                     // object pose last written or read
  std::optional<Vector3> movePosition;
  std::optional<Quaternion> moveRotation;
  bool writeKinematicPose = false;
  Vector3 pendingAngularAcceleration{0, 0, 0};
  Vector3 velocityBeforeStep{0, 0, 0};
  int depth = 0;                                     // transform depth, parents are written first
  ObjectTag tag;
  size_t slot = 0;
};

struct JointEntry {
  Joint* joint = nullptr;
  btTypedConstraint* constraint = nullptr;
  BodyEntry* a = nullptr;
  BodyEntry* b = nullptr;
  Rigidbody* connected = nullptr;  // as built, to notice a change
  float twistOffset = 0;           // radians the twist frame is turned by, to centre asymmetric limits
  bool frameDirty = true;
  bool limitsDirty = true;
  bool warned = false;
  size_t slot = 0;
};

// a * b: b expressed in a's frame, taken to a's parent frame.
Pose operator*(const Pose& a, const Pose& b);
Pose Inverse(const Pose& p);

btVector3 ToBullet(const Vector3& v);
Vector3 FromBullet(const btVector3& v);
btQuaternion ToBullet(const Quaternion& q);
Quaternion FromBullet(const btQuaternion& q);
btTransform ToBullet(const Pose& pose);
Pose FromBullet(const btTransform& t);

}  // namespace physics_detail
}  // namespace engine
