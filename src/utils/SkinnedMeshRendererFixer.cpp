#include "utils/SkinnedMeshRendererFixer.h"

#include <algorithm>

#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"

using engine::Ref;
using engine::Transform;

void SkinnedMeshRendererFixer::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_skeletonRoot", _skeletonRoot);
  v("_targetRenderer", _targetRenderer);
  v("_originRenderer", _originRenderer);
  v("_ignoredBones", _ignoredBones);
}

const std::unordered_map<std::string, Ref<Transform>>& SkinnedMeshRendererFixer::AllBones() {
  if (_bonesBuilt) return _allBones;
  _bonesBuilt = true;
  Transform* root = _skeletonRoot.Get();
  if (!root) {
    engine::ComponentLog::Warning(*this, "no skeleton root");
    return _allBones;
  }
  auto ignored = [this](const Transform* t) {
    return std::any_of(_ignoredBones.begin(), _ignoredBones.end(), [t](const Ref<Transform>& r) { return r == t; });
  };
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* bone = stack.back();
    stack.pop_back();
    const auto& children = bone->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    if (ignored(bone)) continue;
    if (!_allBones.emplace(bone->gameObject()->Name(), bone).second)
      engine::ComponentLog::Warning(*this, "bone name " + bone->gameObject()->Name() +
                                    " is used twice, the first one kept");
  }
  return _allBones;
}

void SkinnedMeshRendererFixer::Fix() {
  engine::SkinnedMeshRenderer* target = _targetRenderer.Get();
  engine::SkinnedMeshRenderer* origin = _originRenderer.Get();
  if (!target || !origin) {
    engine::ComponentLog::Warning(*this, "target or origin renderer missing");
    return;
  }
  const auto& bones = AllBones();
  std::vector<Ref<Transform>> fixed;
  fixed.reserve(origin->Bones().size());
  for (const Ref<Transform>& originBone : origin->Bones()) {
    Transform* bone = originBone.Get();
    if (!bone) continue;
    auto it = bones.find(bone->gameObject()->Name());
    if (it != bones.end() && it->second) fixed.push_back(it->second);
  }
  target->SetBones(std::move(fixed));
}
