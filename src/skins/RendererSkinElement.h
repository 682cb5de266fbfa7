#pragma once
// One body part of a skin: the mesh and materials that go on the character's slot of Type.
// An empty mesh name keeps the slot's mesh, an empty material list its materials. A set
// renderer gives its mesh and bones, rebound to the character's skeleton by bone names.
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Reflection.h"
#include "skins/SkinType.h"

struct RendererSkinElement {
  ::SkinType Type = ::SkinType::None;
  std::string Mesh;
  std::vector<engine::Ref<engine::Material>> Materials;
  engine::Ref<engine::SkinnedMeshRenderer> SkinnedMeshRenderer;

  // Puts the element's mesh and materials on a renderer of the slot (skinned or rigid).
  template <class R>
  void ApplyTo(R& renderer) const {
    if (!Mesh.empty()) renderer.SetMeshName(Mesh);
    if (Materials.empty()) return;
    std::vector<engine::Material*> materials;
    for (const auto& material : Materials) materials.push_back(material.Get());
    renderer.SetSharedMaterials(materials);
  }

  void Reflect(engine::Visitor& v) {
    v("Type", Type);
    v("Mesh", Mesh);
    v("Materials", Materials);
    v("SkinnedMeshRenderer", SkinnedMeshRenderer);
  }
};
