/*
 * Fix hands the two renderers and the skeleton's name map to SkinnedMeshRendererUtils, which does
 * the matching. The map is collected once, on the first call that needs it, and kept for later
 * calls.
 */
#include "utils/SkinnedMeshRendererFixer.h"

#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "utils/SkinnedMeshRendererUtils.h"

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
  // Set before the root is checked, so a missing root is reported once and later calls return the
  // empty map quietly.
  _bonesBuilt = true;
  Transform* root = _skeletonRoot.Get();
  if (!root) {
    engine::ComponentLog::Warning(*this, "no skeleton root");
    return _allBones;
  }
  // The result is a snapshot: bones added, renamed or assigned as ignored after this are not
  // picked up.
  _allBones = SkinnedMeshRendererUtils::CollectBones(root, _ignoredBones, [this](const std::string& name) {
    engine::ComponentLog::Warning(*this, "bone name " + name + " is used twice, the first one kept");
  });
  return _allBones;
}

void SkinnedMeshRendererFixer::Fix() {
  engine::SkinnedMeshRenderer* target = _targetRenderer.Get();
  engine::SkinnedMeshRenderer* origin = _originRenderer.Get();
  if (!target || !origin) {
    engine::ComponentLog::Warning(*this, "target or origin renderer missing");
    return;
  }
  SkinnedMeshRendererUtils::ReplaceBones(*target, *origin, AllBones());
}
