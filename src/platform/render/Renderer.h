#pragma once
// Base of everything that draws a scene object. A renderer draws with a list of materials.
// The authored ones are shared with every renderer that names the same asset; the first
// call of Materials() gives this renderer copies of its own, so tinting one object tints no
// other. A clone of the object (Instantiate) starts again from the shared materials.
// The sorting layer and order decide the draw order of transparent things.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace engine {

class Renderer : public Component {
  ENGINE_TYPE(Renderer)

 public:
  static constexpr const char* DefaultSortingLayer = "Default";

  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  bool Enabled() const override { return _enabled; }
  void SetEnabled(bool enabled);

  // What the renderer draws with now: the shared assets, or its own copies once it has them.
  // Entries may be null (a slot without a material draws nothing).
  std::vector<Material*> SharedMaterials() const;
  Material* SharedMaterial() const;
  // Replaces the materials with shared ones and drops this renderer's own copies.
  void SetSharedMaterials(const std::vector<Material*>& materials);
  void SetSharedMaterial(Material* material);

  // This renderer's own copies of its materials, made on the first call and kept after.
  std::vector<Material*> Materials();
  // The first of Materials(), or null when there is none.
  Material* GetMaterial();
  // Hands the renderer materials of its own (for example explicit copies); it owns and
  // draws them from now on.
  void SetMaterials(std::vector<std::unique_ptr<Material>> owned);
  bool HasOwnMaterials() const { return _hasOwnMaterials; }
  int MaterialCount() const;

  const std::string& SortingLayerName() const { return _sortingLayerName; }
  void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

 private:
  bool _enabled = true;
  std::vector<Ref<Material>> _materials;  // authored, shared
  std::vector<std::unique_ptr<Material>> _ownMaterials;
  bool _hasOwnMaterials = false;
  std::string _sortingLayerName = DefaultSortingLayer;
  int _sortingOrder = 0;
};

}  // namespace engine
