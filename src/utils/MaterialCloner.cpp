/*
 * On Awake, clones each shared material of one renderer and hands the clones back to it, looking
 * for a renderer on its own object when none was authored.
 */
#include "utils/MaterialCloner.h"

#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"

void MaterialCloner::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("meshRenderer", meshRenderer);
}

void MaterialCloner::Awake() {
  if (!meshRenderer) meshRenderer = GetComponent<engine::Renderer>();
  engine::Renderer* renderer = meshRenderer.Get();
  if (!renderer) {
    engine::ComponentLog::Warning(*this, "no renderer to copy the materials of");
    return;
  }
  std::vector<std::unique_ptr<engine::Material>> copies;
  // An empty material slot stays null in the copies, so the others keep their index.
  for (engine::Material* material : renderer->SharedMaterials())
    copies.push_back(material ? material->Clone() : nullptr);
  renderer->SetMaterials(std::move(copies));
}
