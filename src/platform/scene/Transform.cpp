/*
 * Keeps an object's position, rotation and scale relative to its parent, along with the parent and
 * child links. World values aren't stored: reading one climbs the parent chain and combines the
 * local values, so moving a parent moves its descendants without touching them. Setting a world
 * value converts it back into the parent's space. Changes to the links or the sibling order are
 * reported to the scene, which then renumbers its hierarchy on demand.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Transform::Reflect(Visitor& v) {
  v("position", _localPosition);
  v("rotation", _localRotation);
  v("scale", _localScale);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Moving under itself or one of its own descendants would close a loop, and the walks up the
  // parent chain would not end.
  if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
  // Read before the links change, since the same local values give another world position under
  // the new parent.
  Vector3 worldPosition = Position();
  Quaternion worldRotation = Rotation();
  Vector3 worldScale = LossyScale();
  GameObject* go = gameObject();
  Scene* scene = go->GetScene();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else if (scene) {
    scene->RemoveRoot(go);
  }
  _parent = parent;
  if (_parent) {
    _parent->_children.push_back(this);
  } else if (scene) {
    scene->AddRoot(go);
  }
  if (scene) scene->HierarchyMoved();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3(1);
    // Divides per axis: a world scale of 6 under a parent scale of 2 gives a local 3. Where the
    // parent's scale is 0 the world value is stored undivided.
    for (int i = 0; i < 3; ++i) _localScale[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : worldScale[i];
  }
  // Comes last, so anything woken or disabled by the new parent's activity sees the final links
  // and position.
  go->RefreshActiveInHierarchy();
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) {
    Scene* scene = gameObject()->GetScene();
    if (!scene) return 0;
    const auto& roots = scene->Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
  }
  const auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after this transform has been taken out: in A, B, C, moving A to 1 gives
// B, A, C. Larger values are clamped to the end, which SetAsLastSibling relies on. Roots are left
// where they are.
void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  if (Scene* scene = gameObject()->GetScene()) scene->HierarchyMoved();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Counts a transform as a child of itself, and gives false for a null ancestor.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

// Follows the path one part at a time, taking the first child with a matching name, active or not.
// Empty parts and "." stay put, so "" gives this transform and "A/" the same as "A". A missing
// child, or ".." above a root, gives null.
Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    if (part.empty() || part == ".") {
      next = current;
    } else if (part == "..") {
      next = current->_parent;
    } else {
      for (Transform* child : current->_children)
        if (child->gameObject()->Name() == part) {
          next = child;
          break;
        }
    }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current);
}

Matrix4 Transform::LocalMatrix() const {
  // Applied to a point from right to left: scale, then rotation, then translation, the same order
  // as TransformPoint.
  return glm::translate(Matrix4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
         glm::scale(Matrix4(1.f), _localScale);
}

Matrix4 Transform::LocalToWorldMatrix() const {
  const Matrix4 local = LocalMatrix();
  return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const {
  if (!_parent) return _localPosition;
  return _parent->TransformPoint(_localPosition);
}

Quaternion Transform::Rotation() const {
  return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

Vector3 Transform::LossyScale() const {
  // Multiplies the scales axis by axis and ignores rotations in between, so it is approximate when
  // a rotated child has an unevenly scaled parent.
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vector3& worldPosition) {
  _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
  // Normalized so that rounding errors don't build up when the rotation is set again and again.
  _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * worldRotation) : worldRotation;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 local = _localRotation * (p * _localScale) + _localPosition;
  return _parent ? _parent->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Undoes the outermost parent first, then each level down to this one, reversing the steps of
  // TransformPoint.
  Vector3 inParent = _parent ? _parent->InverseTransformPoint(p) : p;
  Vector3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
  // An axis scaled to 0 can't be inverted, so its coordinate becomes 0 instead of a division by
  // zero.
  for (int i = 0; i < 3; ++i) unrotated[i] = _localScale[i] != 0 ? unrotated[i] / _localScale[i] : 0.f;
  return unrotated;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion q = math::Euler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace) SetRotation(q * Rotation());
  else _localRotation = glm::normalize(_localRotation * q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 direction = worldPoint - Position();
  // A target practically at this position gives no direction, so the rotation is kept.
  if (glm::length(direction) > 1e-6f) SetRotation(math::LookRotation(direction, worldUp));
}

}  // namespace engine
