#pragma once
// Binds a skinned mesh authored on one skeleton to another skeleton by bone names: the
// target renderer gets, in the origin renderer's bone order, the skeleton's bones of the
// same names.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Behaviour.h"

class SkinnedMeshRendererFixer : public engine::Behaviour {
  ENGINE_TYPE(SkinnedMeshRendererFixer)

 public:
  void Reflect(engine::Visitor& v) override;

  // Every transform of the skeleton (its root included, inactive ones too) except the
  // ignored ones, by name. Built on first use; names must be unique (a repeated name is
  // logged and the first one kept).
  const std::unordered_map<std::string, engine::Ref<engine::Transform>>& AllBones();

  // Origin bones without a match in the skeleton are dropped.
  void Fix();

 private:
  engine::Ref<engine::Transform> _skeletonRoot;
  engine::Ref<engine::SkinnedMeshRenderer> _targetRenderer;
  engine::Ref<engine::SkinnedMeshRenderer> _originRenderer;
  std::vector<engine::Ref<engine::Transform>> _ignoredBones;

  std::unordered_map<std::string, engine::Ref<engine::Transform>> _allBones;
  bool _bonesBuilt = false;
};
