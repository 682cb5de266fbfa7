/*
 * Keeps one list per kind of the scene components that are switched on. Each static Enabled or
 * Disabled call ends in Switch, which asks For for the registry of the component's scene and then
 * adds to or removes from the list it was handed. Renderers first pass through SwitchRenderer,
 * which picks the list by their concrete type. Readers start from Of, must expect null, and get
 * each list in scene order.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

RenderRegistry::RenderRegistry(const Scene& scene)
    : _cameras(scene),
      _lights(scene),
      _meshes(scene),
      _skinned(scene),
      _sprites(scene),
      _otherRenderers(scene),
      _particles(scene) {}

RenderRegistry* RenderRegistry::Of(const Scene& scene) { return scene.FindAttachment<RenderRegistry>(); }

// Gives null for a null component, one without an object or an object outside a scene, so
// switching such a component does nothing.
RenderRegistry* RenderRegistry::For(const Component* component, bool make) {
  GameObject* go = component ? component->gameObject() : nullptr;
  Scene* scene = go ? go->GetScene() : nullptr;
  if (!scene) return nullptr;
  // Only a live scene switches components on; an inert one never gets a registry.
  if (!make || !scene->IsLive()) return Of(*scene);
  return &scene->Attachment<RenderRegistry>();
}

// The list comes as a pointer to member because the registry it belongs to is known only after For
// has run. Switching off passes make as false, so it never creates a registry just to remove
// something from it.
template <class T>
void RenderRegistry::Switch(T* component, bool on, EnabledComponents<T> RenderRegistry::*list) {
  RenderRegistry* registry = For(component, on);
  if (!registry) return;
  if (on) (registry->*list).Add(component);
  else (registry->*list).Remove(component);
}

// On and off choose the list by the same casts, so a renderer leaves the list it joined. This
// needs the whole object: called from the base destructor, the casts would fail and the removal
// would go to _otherRenderers.
void RenderRegistry::SwitchRenderer(Renderer* renderer, bool on) {
  if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer)) Switch(mesh, on, &RenderRegistry::_meshes);
  else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) Switch(skinned, on, &RenderRegistry::_skinned);
  else if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) Switch(sprite, on, &RenderRegistry::_sprites);
  else Switch(renderer, on, &RenderRegistry::_otherRenderers);
}

void RenderRegistry::Enabled(Camera* camera) { Switch(camera, true, &RenderRegistry::_cameras); }
void RenderRegistry::Disabled(Camera* camera) { Switch(camera, false, &RenderRegistry::_cameras); }
void RenderRegistry::Enabled(Light* light) { Switch(light, true, &RenderRegistry::_lights); }
void RenderRegistry::Disabled(Light* light) { Switch(light, false, &RenderRegistry::_lights); }
void RenderRegistry::Enabled(Renderer* renderer) { SwitchRenderer(renderer, true); }
void RenderRegistry::Disabled(Renderer* renderer) { SwitchRenderer(renderer, false); }
void RenderRegistry::Enabled(ParticleSystem* system) { Switch(system, true, &RenderRegistry::_particles); }
void RenderRegistry::Disabled(ParticleSystem* system) { Switch(system, false, &RenderRegistry::_particles); }

const std::vector<Camera*>& RenderRegistry::Cameras() const { return _cameras.InSceneOrder(); }
const std::vector<Light*>& RenderRegistry::Lights() const { return _lights.InSceneOrder(); }
const std::vector<MeshRenderer*>& RenderRegistry::MeshRenderers() const { return _meshes.InSceneOrder(); }
const std::vector<SkinnedMeshRenderer*>& RenderRegistry::SkinnedMeshRenderers() const {
  return _skinned.InSceneOrder();
}
const std::vector<SpriteRenderer*>& RenderRegistry::SpriteRenderers() const { return _sprites.InSceneOrder(); }
const std::vector<ParticleSystem*>& RenderRegistry::ParticleSystems() const { return _particles.InSceneOrder(); }

// May be true through _otherRenderers alone, while every list a caller can read is empty.
bool RenderRegistry::HasRenderers() const {
  return !_meshes.Empty() || !_skinned.Empty() || !_sprites.Empty() || !_otherRenderers.Empty() ||
         !_particles.Empty();
}

}  // namespace engine
