/*
 * Holds an object's place in the scene tree as local position, rotation and scale plus raw links
 * to its parent and children. World values have no field here: the world getters are worked out on
 * request, and the direction helpers build on Rotation(). Local setters are therefore plain
 * writes, with nothing cached to refresh.
 */
#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

class Transform final : public Component {
  ENGINE_TYPE(Transform)

 public:
  void Reflect(Visitor& v) override;

  Transform* Parent() const { return _parent; }
  // With worldPositionStays the world pose is kept, otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root();
  int ChildCount() const { return static_cast<int>(_children.size()); }
  // Bounds are checked by at(): an index past the end throws std::out_of_range, and so does a
  // negative one, which converts to a huge unsigned value.
  Transform* GetChild(int index) const { return _children.at(index); }
  // This is the live list, not a copy, so a loop over it must not add or remove children on the
  // way; that can invalidate its iterators.
  const std::vector<Transform*>& Children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* ancestor) const;
  // "A/B/C": a path of child names below this transform.
  Transform* Find(const std::string& path) const;

  const Vector3& LocalPosition() const { return _localPosition; }
  const Quaternion& LocalRotation() const { return _localRotation; }
  const Vector3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const Vector3& p) { _localPosition = p; }
  void SetLocalRotation(const Quaternion& q) { _localRotation = q; }
  void SetLocalScale(const Vector3& s) { _localScale = s; }
  Vector3 LocalEulerAngles() const { return math::EulerAngles(_localRotation); }
  // Only the quaternion is stored, so LocalEulerAngles() may give back different angles that
  // describe the same rotation.
  void SetLocalEulerAngles(const Vector3& e) { _localRotation = math::Euler(e); }

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& worldPosition);
  void SetRotation(const Quaternion& worldRotation);
  void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 Forward() const { return Rotation() * math::Forward(); }
  Vector3 Right() const { return Rotation() * math::Right(); }
  Vector3 Up() const { return Rotation() * math::Up(); }
  void SetForward(const Vector3& forward) { SetRotation(math::LookRotation(forward)); }

  // Position, rotation and scale relative to the parent, as one matrix.
  Matrix4 LocalMatrix() const;
  // The parent's LocalToWorldMatrix() times LocalMatrix(), computed from the root down.
  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  // Undoes the world rotation only; position and scale play no part, as in TransformDirection.
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = math::Up());
  void LookAt(const Transform* target) { if (target) LookAt(target->Position()); }

 private:
  friend class GameObject;
  friend class Scene;
  // Null for a root. Neither this pointer nor the list below deletes what it points to.
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition{0, 0, 0};
  // The identity rotation: glm's quaternion constructor takes w first.
  Quaternion _localRotation{1, 0, 0, 0};
  Vector3 _localScale{1, 1, 1};
};

}  // namespace engine
