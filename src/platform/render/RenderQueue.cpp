#include "platform/render/RenderQueue.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

// The colour a renderer's first material gives it; false when its first slot is empty,
// which draws nothing. A renderer without any material slot draws plain white.
bool SurfaceColor(const Renderer& renderer, Color& color) {
  if (renderer.MaterialCount() == 0) {
    color = Color::White();
    return true;
  }
  const Material* material = renderer.SharedMaterial();
  if (!material) return false;
  color = material->GetColor();
  return true;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void RenderQueue::Clear() {
  _batches.clear();
  _lines.clear();
  _lit.clear();
  _blended.clear();
}

DrawBatch& RenderQueue::BatchFor(const Mesh* mesh, bool blended) {
  auto& index = blended ? _blended : _lit;
  auto [it, added] = index.emplace(mesh, _batches.size());
  if (added) {
    DrawBatch batch;
    batch.mesh = mesh;
    batch.blended = blended;
    _batches.push_back(std::move(batch));
  }
  return _batches[it->second];
}

Matrix4 RenderQueue::BoneWorld(const Transform& bone) {
  // Skeletons list parents before children, so a bone's parent has mostly been worked out
  // already: one product then gives exactly what LocalToWorldMatrix would end with.
  const Transform* parent = bone.Parent();
  auto known = std::find_if(_boneWorlds.rbegin(), _boneWorlds.rend(), [&](const auto& b) { return b.first == parent; });
  const Matrix4 world =
      parent && known != _boneWorlds.rend() ? known->second * bone.LocalMatrix() : bone.LocalToWorldMatrix();
  _boneWorlds.emplace_back(&bone, world);
  return world;
}

void RenderQueue::Build(const Scene& scene, const FrameConstants& frame) {
  Clear();
  _lines = DebugDraw::Lines();
  const RenderRegistry* registry = RenderRegistry::Of(scene);
  if (!registry) return;
  Color color;
  for (MeshRenderer* r : registry->MeshRenderers()) {
    if (!SurfaceColor(*r, color)) continue;
    const Mesh* mesh = MeshLibrary::Get(r->MeshName());
    if (!mesh) continue;
    BatchFor(mesh, false).instances.push_back({r->transform()->LocalToWorldMatrix(), color});
  }
  for (SkinnedMeshRenderer* r : registry->SkinnedMeshRenderers()) {
    if (!SurfaceColor(*r, color)) continue;
    const Mesh* mesh = MeshLibrary::Get(r->MeshName());
    if (!mesh) continue;
    DrawBatch& batch = BatchFor(mesh, false);
    const Matrix4 own = r->transform()->LocalToWorldMatrix();
    if (!mesh->IsSkinned()) {
      batch.instances.push_back({own, color});
      continue;
    }
    batch.instances.push_back({Matrix4(1.f), color});
    // A bone that is missing or destroyed stays at rest relative to the renderer.
    const auto& bones = r->Bones();
    _boneWorlds.clear();
    _boneWorlds.emplace_back(r->transform(), own);
    for (size_t i = 0; i < mesh->boneNames.size(); ++i) {
      const Transform* bone = i < bones.size() ? bones[i].Get() : nullptr;
      if (!bone) {
        batch.bonePalettes.push_back(own);
        continue;
      }
      batch.bonePalettes.push_back(BoneWorld(*bone) * mesh->bindPoses[i]);
    }
  }

  const Mesh* quad = MeshLibrary::Get("Quad");
  const Matrix4 facing = glm::mat4_cast(frame.cameraRotation);
  for (SpriteRenderer* r : registry->SpriteRenderers()) {
    if (!quad || !SurfaceColor(*r, color)) continue;
    BatchFor(quad, true).instances.push_back({r->transform()->LocalToWorldMatrix(), Multiply(color, r->GetColor())});
  }
  for (ParticleSystem* ps : registry->ParticleSystems()) {
    if (!quad || ps->Particles().empty()) continue;
    DrawBatch& batch = BatchFor(quad, true);
    for (const Particle& p : ps->Particles()) {
      // Billboards: turned like the camera, so they face it squarely.
      const Matrix4 model = glm::scale(glm::translate(Matrix4(1.f), p.position) * facing, Vector3(p.size));
      batch.instances.push_back({model, ps->DrawColor(p)});
    }
  }
  // The blended batches go last so they draw over the lit scene.
  std::stable_partition(_batches.begin(), _batches.end(), [](const DrawBatch& b) { return !b.blended; });
  _lit.clear();  // the positions moved
  _blended.clear();
}

FrameStats RenderQueue::Stats(const FrameConstants& frame) const {
  FrameStats s;
  s.cameras = 1;
  if (frame.clearFlags == CameraClearFlags::Skybox) ++s.drawCalls;
  for (const DrawBatch& b : _batches) {
    if (b.instances.empty()) continue;
    ++s.drawCalls;
    s.instances += static_cast<int>(b.instances.size());
    s.triangles += b.Triangles();
  }
  if (!_lines.empty()) ++s.drawCalls;
  return s;
}

}  // namespace engine
