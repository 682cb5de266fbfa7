#pragma once
// What a live scene has to draw with, so a frame costs what is drawn and not what the scene
// holds: its cameras, lights, renderers and particle systems that are on (object active,
// component enabled), each kind in scene order, as a walk of the scene would find them.
// The components keep it up to date from their enable and disable hooks (the disable hook
// also runs before a component is destroyed); a subclass that overrides those hooks calls
// the base ones. Components of an inert scene (the resource store's templates) are never on,
// so they are never listed and never drawn.
#include <vector>

#include "platform/scene/EnabledComponents.h"
#include "platform/scene/SceneAttachment.h"

namespace engine {

class Camera;
class Component;
class Light;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class Scene;
class SkinnedMeshRenderer;
class SpriteRenderer;

class RenderRegistry final : public SceneAttachment {
 public:
  explicit RenderRegistry(const Scene& scene);

  // The registry of the scene, or null when nothing of it was ever on.
  static RenderRegistry* Of(const Scene& scene);

  // Called by the components as they switch on and off.
  static void Enabled(Camera* camera);
  static void Disabled(Camera* camera);
  static void Enabled(Light* light);
  static void Disabled(Light* light);
  static void Enabled(Renderer* renderer);
  static void Disabled(Renderer* renderer);
  static void Enabled(ParticleSystem* system);
  static void Disabled(ParticleSystem* system);

  const std::vector<Camera*>& Cameras() const;
  const std::vector<Light*>& Lights() const;
  const std::vector<MeshRenderer*>& MeshRenderers() const;
  const std::vector<SkinnedMeshRenderer*>& SkinnedMeshRenderers() const;
  const std::vector<SpriteRenderer*>& SpriteRenderers() const;
  const std::vector<ParticleSystem*>& ParticleSystems() const;
  // Any renderer of any kind, or a particle system, is on.
  bool HasRenderers() const;

 private:
  // The registry of the component's scene; made when `make` and the scene is live.
  static RenderRegistry* For(const Component* component, bool make);
  template <class T>
  static void Switch(T* component, bool on, EnabledComponents<T> RenderRegistry::*list);
  static void SwitchRenderer(Renderer* renderer, bool on);

  EnabledComponents<Camera> _cameras;
  EnabledComponents<Light> _lights;
  EnabledComponents<MeshRenderer> _meshes;
  EnabledComponents<SkinnedMeshRenderer> _skinned;
  EnabledComponents<SpriteRenderer> _sprites;
  EnabledComponents<Renderer> _otherRenderers;  // kinds nothing draws yet, for HasRenderers
  EnabledComponents<ParticleSystem> _particles;
};

}  // namespace engine
