/*
 * Keeps a renderer's switch, sorting values and materials, and reports it to the RenderRegistry as
 * it goes on and off. Materials live in two lists, shared and own, and _hasOwnMaterials decides
 * which one counts. Materials() and SetMaterials() turn to the own list, SetSharedMaterials()
 * turns back.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Renderer::Reflect(Visitor& v) {
  Component::Reflect(v);
  v("enabled", _enabled);
  v("materials", _materials);
  v("sortingLayerName", _sortingLayerName);
  v("sortingOrder", _sortingOrder);
}

void Renderer::OnEnable() { RenderRegistry::Enabled(this); }
void Renderer::OnDisable() { RenderRegistry::Disabled(this); }

// The flag changes before the refresh, so Enabled() already gives the new value while the scene
// looks at the component. Outside a scene only the flag changes.
void Renderer::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (gameObject() && gameObject()->GetScene()) gameObject()->GetScene()->RefreshComponent(this);
}

std::vector<Material*> Renderer::SharedMaterials() const {
  std::vector<Material*> result;
  if (_hasOwnMaterials) {
    result.reserve(_ownMaterials.size());
    for (const auto& m : _ownMaterials) result.push_back(m.get());
  } else {
    result.reserve(_materials.size());
    for (const auto& m : _materials) result.push_back(m.Get());
  }
  return result;
}

// Null means either no slots or an empty first slot; MaterialCount() tells the two apart.
Material* Renderer::SharedMaterial() const {
  if (_hasOwnMaterials) return _ownMaterials.empty() ? nullptr : _ownMaterials.front().get();
  return _materials.empty() ? nullptr : _materials.front().Get();
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
  _materials.assign(materials.begin(), materials.end());
  // Destroys the own copies, so pointers got earlier from Materials() or GetMaterial() are dead
  // after this.
  _ownMaterials.clear();
  _hasOwnMaterials = false;
}

void Renderer::SetSharedMaterial(Material* material) { SetSharedMaterials({material}); }

std::vector<Material*> Renderer::Materials() {
  if (!_hasOwnMaterials) {
    std::vector<std::unique_ptr<Material>> copies;
    copies.reserve(_materials.size());
    // An empty slot stays as a null entry to keep the indices: A, null, B becomes copy of A, null,
    // copy of B.
    for (const auto& m : _materials) copies.push_back(m ? m->Clone() : nullptr);
    SetMaterials(std::move(copies));
  }
  return SharedMaterials();
}

// Even a mere look through here makes the copies; SharedMaterial() does not.
Material* Renderer::GetMaterial() {
  std::vector<Material*> materials = Materials();
  return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetMaterials(std::vector<std::unique_ptr<Material>> owned) {
  _ownMaterials = std::move(owned);
  _hasOwnMaterials = true;
}

int Renderer::MaterialCount() const {
  return static_cast<int>(_hasOwnMaterials ? _ownMaterials.size() : _materials.size());
}

}  // namespace engine
