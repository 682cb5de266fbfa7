#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

// The look a renderer's first material gives it; false when its first slot is empty,
// which draws nothing. A renderer without any material slot draws plain white.
bool Surface(const Renderer& renderer, DrawInstance& out) {
  out = DrawInstance{};
  if (renderer.MaterialCount() == 0) return true;
  const Material* material = renderer.SharedMaterial();
  if (!material) return false;
  out.color = material->GetColor();
  out.gradient = material->GetGradientColor();
  out.shade = Vector4(material->GradientHeight().x, material->GradientHeight().y, material->Rim(),
                      static_cast<float>(material->Shading()));
  if (material->HasTexture()) {
    const int layer = TextureLibrary::Layer(material->TextureName());
    if (layer >= 0)
      out.texture = Vector4(static_cast<float>(layer), static_cast<float>(material->GetTextureMapping()),
                            material->TextureTiling().x, material->TextureTiling().y);
  }
  return true;
}

// A soft dark disc on the ground under a character, about as wide as the character.
DrawInstance Blob(const Transform& at, const Mesh& body, const FrameConstants& frame) {
  const Vector3 extents = body.GetBounds().extents;
  const Vector3 scale = at.LossyScale();
  const float width = 2.f * std::max(extents.x * std::abs(scale.x), extents.z * std::abs(scale.z)) * frame.blobSize;
  DrawInstance blob;
  const Vector3 feet = at.Position();
  blob.model = glm::scale(glm::translate(Matrix4(1.f), feet + Vector3(0, 0.03f, 0)), Vector3(width, 1.f, width));
  blob.color = Color(0, 0, 0, frame.shadowStrength);
  blob.shade.w = static_cast<float>(ShadingModel::Unlit);
  return blob;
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
  DrawInstance surface;
  for (MeshRenderer* r : registry->MeshRenderers()) {
    if (!Surface(*r, surface)) continue;
    const Mesh* mesh = MeshLibrary::Get(r->MeshName());
    if (!mesh) continue;
    surface.model = r->transform()->LocalToWorldMatrix();
    BatchFor(mesh, false).instances.push_back(surface);
  }
  const Mesh* blob = frame.shadowMode == ShadowMode::Blob ? MeshLibrary::Get("ShadowBlob") : nullptr;
  for (SkinnedMeshRenderer* r : registry->SkinnedMeshRenderers()) {
    if (!Surface(*r, surface)) continue;
    const Mesh* mesh = MeshLibrary::Get(r->MeshName());
    if (!mesh) continue;
    // Blobs come first among the blended batches, so dust and sparks draw over them.
    if (blob) BatchFor(blob, true).instances.push_back(Blob(*r->transform(), *mesh, frame));
    DrawBatch& batch = BatchFor(mesh, false);
    const Matrix4 own = r->transform()->LocalToWorldMatrix();
    if (!mesh->IsSkinned()) {
      surface.model = own;
      batch.instances.push_back(surface);
      continue;
    }
    surface.model = Matrix4(1.f);
    batch.instances.push_back(surface);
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
    if (!quad || !Surface(*r, surface)) continue;
    surface.model = r->transform()->LocalToWorldMatrix();
    surface.color = Multiply(surface.color, r->GetColor());
    BatchFor(quad, true).instances.push_back(surface);
  }
  for (ParticleSystem* ps : registry->ParticleSystems()) {
    if (ps->Particles().empty()) continue;
    const Mesh* look = ps->mesh == "Quad" || ps->mesh.empty() ? quad : MeshLibrary::Get(ps->mesh);
    if (!look) look = quad;
    if (!look) continue;
    DrawBatch& batch = BatchFor(look, true);
    for (const Particle& p : ps->Particles()) {
      // Billboards: turned like the camera, so they face it squarely.
      DrawInstance particle;
      particle.model = glm::scale(glm::translate(Matrix4(1.f), p.position) * facing, Vector3(ps->DrawSize(p)));
      particle.color = ps->DrawColor(p);
      particle.shade.w = static_cast<float>(ShadingModel::Unlit);
      batch.instances.push_back(particle);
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
    // The shadow map takes one more call of every lit batch.
    if (frame.shadowMode == ShadowMode::Map && !b.blended) {
      ++s.drawCalls;
      ++s.shadowCalls;
    }
    s.instances += static_cast<int>(b.instances.size());
    s.triangles += b.Triangles();
  }
  if (!_lines.empty()) ++s.drawCalls;
  return s;
}

}  // namespace engine
