#pragma once
// Rebinding a skinned mesh made on one skeleton to another by bone names.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Transform.h"

class SkinnedMeshRendererUtils {
 public:
  using BoneMap = std::unordered_map<std::string, engine::Ref<engine::Transform>>;

  // Every transform under root (root included, inactive ones too, depth first) except the
  // ignored ones, by name; a repeated name keeps the first and is passed to onRepeated.
  static BoneMap CollectBones(engine::Transform* root, const std::vector<engine::Ref<engine::Transform>>& ignored,
                              const std::function<void(const std::string&)>& onRepeated = {});
  // The target gets, in the origin's bone order, the bones of the same names; origin bones
  // without a namesake are dropped.
  static void ReplaceBones(engine::SkinnedMeshRenderer& target, const engine::SkinnedMeshRenderer& origin,
                           const BoneMap& bones);
};
