/*
 * CollectBones flattens a transform tree into a map from name to bone, and ReplaceBones uses such
 * a map to swap one renderer's bones for their namesakes. Names are the sole link between the two
 * skeletons.
 */
#include "utils/SkinnedMeshRendererUtils.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

using engine::Ref;
using engine::Transform;

SkinnedMeshRendererUtils::BoneMap SkinnedMeshRendererUtils::CollectBones(
    Transform* root, const std::vector<Ref<Transform>>& ignored, const std::function<void(const std::string&)>& onRepeated) {
  BoneMap bones;
  if (!root) return bones;
  auto isIgnored = [&ignored](const Transform* t) {
    return std::any_of(ignored.begin(), ignored.end(), [t](const Ref<Transform>& r) { return r == t; });
  };
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* bone = stack.back();
    stack.pop_back();
    const auto& children = bone->Children();
    // Pushed in reverse so that the first child is popped first, with its whole subtree before its
    // next sibling. This order decides which bone keeps a repeated name.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    // Tested after the children are pushed, so ignoring a bone leaves its descendants in the map.
    if (isIgnored(bone)) continue;
    // emplace does not overwrite, which is what keeps the first bone of a name.
    if (!bones.emplace(bone->gameObject()->Name(), bone).second && onRepeated) onRepeated(bone->gameObject()->Name());
  }
  return bones;
}

void SkinnedMeshRendererUtils::ReplaceBones(engine::SkinnedMeshRenderer& target,
                                            const engine::SkinnedMeshRenderer& origin, const BoneMap& bones) {
  std::vector<Ref<Transform>> fixed;
  fixed.reserve(origin.Bones().size());
  for (const Ref<Transform>& originBone : origin.Bones()) {
    Transform* bone = originBone.Get();
    if (!bone) continue;
    auto it = bones.find(bone->gameObject()->Name());
    // The stored reference is tested too, since a map entry can hold an empty one.
    if (it != bones.end() && it->second) fixed.push_back(it->second);
  }
  target.SetBones(std::move(fixed));
}
