/*
 * Turns the flat bone list into names, paths, rest positions and scene objects. Each derived value
 * comes from one forward pass that looks up the parent's finished result by index, so a parent
 * must stand before its children in the list.
 */
#include "platform/render/Skeleton.h"

#include "platform/scene/GameObject.h"

namespace engine {

Skeleton::Skeleton(std::vector<Bone> bones) : _bones(std::move(bones)) {}

std::vector<std::string> Skeleton::Names() const {
  std::vector<std::string> names;
  for (const Bone& b : _bones) names.push_back(b.name);
  return names;
}

std::vector<std::string> Skeleton::Paths() const {
  std::vector<std::string> paths;
  // With "Hips" at index 0 and "Spine" as its child, paths[0] is already "Hips", giving
  // "Hips/Spine".
  for (const Bone& b : _bones) paths.push_back(b.parent >= 0 ? paths[b.parent] + "/" + b.name : b.name);
  return paths;
}

std::vector<Vector3> Skeleton::RestPositions() const {
  std::vector<Vector3> world(_bones.size());
  // Offsets simply add up because rest rotations are zero.
  for (size_t i = 0; i < _bones.size(); ++i)
    world[i] = _bones[i].local + (_bones[i].parent >= 0 ? world[_bones[i].parent] : Vector3(0));
  return world;
}

std::vector<Ref<Transform>> Skeleton::Build(Transform* root) const {
  std::vector<Ref<Transform>> bones;
  if (!root) return bones;
  std::vector<Transform*> made;
  for (const Bone& def : _bones) {
    GameObject* bone = GameObject::Create(def.name);
    bone->transform()->SetParent(def.parent >= 0 ? made[def.parent] : root, false);
    bone->transform()->SetLocalPosition(def.local);
    made.push_back(bone->transform());
    bones.emplace_back(bone->transform());
  }
  return bones;
}

}  // namespace engine
