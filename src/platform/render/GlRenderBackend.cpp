/*
 * Draws the renderer's queues with OpenGL 3.3. A frame runs from BeginFrame, which picks the
 * target, through DrawCamera for each camera and DrawUi, to EndFrame, which resolves multisampling
 * and limits the frames in flight. DrawCamera packs the instances once, draws the shadow map if
 * wanted, clears, then draws sky, batches and debug lines. Impl owns the GL objects and caches
 * meshes, textures and targets between frames. All of it needs the GL context current, and the
 * steps lean on state left by the ones before.
 */
#include "platform/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/render/GlMeshShader.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlUiRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/TextureRecipe.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

// A triangle covering the screen; each pixel looks up the sky along its view ray.
const char* SkyVertexShader = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The same blend as FrameConstants::SkyColor, worked out for each pixel. The direction is
// normalised here because interpolation across the triangle does not keep its length.
const char* SkyFragmentShader = R"(#version 330 core
in vec3 vDirection;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
  fragColor = mix(uBottom, uTop, clamp(normalize(vDirection).y, 0.0, 1.0));
}
)";

// Takes positions already in world space, so there is no model matrix; a vertex is three floats of
// position and four of colour.
const char* LineVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* LineFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A mesh's copy on the GPU. The vertex array remembers the attribute layout and the index buffer,
// so binding it is enough to draw.
struct GpuMesh {
  GLuint vao = 0, vertices = 0, bones = 0, colors = 0, indices = 0;
  GLsizei indexCount = 0;
  int revision = 0;  // of the mesh when it was copied
};

// Model matrix, colour, then the material's look: gradient, shading, texture.
constexpr int InstanceFloats = 32;
// Eight columns of four floats, since a vertex attribute holds at most four.
constexpr int InstanceColumns = InstanceFloats / 4;

// Texture units: the bone palettes, the shadow map, the surface textures.
constexpr int BoneUnit = 0, ShadowUnit = 1, TextureUnit = 2;

// A render target of the backend's own: a colour and a depth buffer, multisampled or not.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;

  // GL ignores the name 0 when deleting, so this also works on an empty or half-built target.
  // Resetting the struct makes the next Ensure build anew.
  void Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    GLuint buffers[] = {color, depth};
    glDeleteRenderbuffers(2, buffers);
    *this = Target{};
  }
  // False (and released) when the driver refuses the buffers.
  bool Ensure(int w, int h, int wantedSamples, bool withDepth) {
    // A target that already fits is returned without being bound, so callers bind the framebuffer
    // they want afterwards.
    if (fbo && w == width && h == height && wantedSamples == samples) return true;
    Release();
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // With 0 samples this gives ordinary single-sampled storage, so one path serves both kinds of
    // target.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wantedSamples, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, wantedSamples, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    width = w, height = h, samples = wantedSamples;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    Release();
    return false;
  }
};

}  // namespace

struct GlRenderBackend::Impl {
  GLuint framebuffer = 0;
  // Draws the canvases; Create returns no backend without it.
  std::unique_ptr<GlUiRenderer> ui;
  GLuint meshProgram = 0, shadowProgram = 0, skyProgram = 0, lineProgram = 0;
  GLuint instanceBuffer = 0, boneBuffer = 0, boneTexture = 0, lineVao = 0, lineBuffer = 0, emptyVao = 0;
  // Starting values; Create replaces them with the driver's limits.
  GLint maxBoneTexels = 65536, maxSamples = 1;
  float maxAnisotropy = 1.f;
  // Keyed by the mesh's address; the revision stored in the entry tells whether the copy is still
  // current.
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  // Every batch's instance data of the camera being drawn, packed once for both passes.
  std::vector<float> packed;
  // For each batch, in queue order, where its instances start in packed, counted in floats.
  std::vector<size_t> packedAt;
  int width = 1, height = 1;
  // One fence per frame drawn: offscreen nothing waits for a frame, so without a cap the
  // driver queues frames (and their memory) without bound.
  std::deque<GLsync> framesInFlight;
  // Multisampled frames are drawn here and resolved into the framebuffer at the end; a
  // window's own framebuffer takes them through a plain copy (its format may differ).
  Target multisampled, resolved;
  // Decided anew by BeginFrame; it tells BindFrameTarget where to draw and EndFrame whether to
  // resolve.
  bool drawingMultisampled = false;
  // Pictures drawn apart from the frame (DrawPicture).
  Target picture;
  GLuint shadowFbo = 0, shadowMap = 0;
  int shadowMapSize = 0;
  GLuint textures = 0;
  // What the texture array was last set up for; -1 means not yet.
  int texturesVersion = -1, texturesAnisotropy = -1;

  struct Uniforms {
    GLint viewProjection, shadowViewProjection, shadowNormalOffset, boneCount, bones, lit, lightDirection,
        lightRadiance, ambient, rimColor, cameraPosition, shadowMode, shadowMap, shadowTexel, shadowSoftness,
        shadowStrength, textures, fogMode, fogColor, fogDensity, fogStart, fogEnd;
    // A uniform that the linked program does not use gets location -1, and GL ignores writes to
    // that. This lets the shadow program, which has no lighting, share SetFrameUniforms with the
    // mesh program.
    void Find(GLuint p) {
      const auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
      viewProjection = at("uViewProjection"), shadowViewProjection = at("uShadowViewProjection");
      shadowNormalOffset = at("uShadowNormalOffset"), boneCount = at("uBoneCount"), bones = at("uBones");
      lit = at("uLit"), lightDirection = at("uLightDirection"), lightRadiance = at("uLightRadiance");
      ambient = at("uAmbient"), rimColor = at("uRimColor"), cameraPosition = at("uCameraPosition");
      shadowMode = at("uShadowMode"), shadowMap = at("uShadowMap"), shadowTexel = at("uShadowTexel");
      shadowSoftness = at("uShadowSoftness"), shadowStrength = at("uShadowStrength"), textures = at("uTextures");
      fogMode = at("uFogMode"), fogColor = at("uFogColor"), fogDensity = at("uFogDensity");
      fogStart = at("uFogStart"), fogEnd = at("uFogEnd");
    }
  };
  Uniforms mesh{}, shadow{};
  GLint skyInverse = -1, skyTop = -1, skyBottom = -1, lineViewProjection = -1;

  // Needs the backend's context current. Names still at zero are ignored by GL, so an Impl that
  // Create gave up on halfway can come through here too.
  ~Impl() {
    for (GLsync fence : framesInFlight) glDeleteSync(fence);
    for (auto& [m, g] : meshes) {
      glDeleteVertexArrays(1, &g.vao);
      GLuint buffers[] = {g.vertices, g.bones, g.colors, g.indices};
      glDeleteBuffers(4, buffers);
    }
    multisampled.Release();
    resolved.Release();
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    GLuint owned[] = {shadowMap, textures};
    glDeleteTextures(2, owned);
    glDeleteProgram(shadowProgram);
    GLuint buffers[] = {instanceBuffer, boneBuffer, lineBuffer};
    glDeleteBuffers(3, buffers);
    glDeleteTextures(1, &boneTexture);
    GLuint vaos[] = {lineVao, emptyVao};
    glDeleteVertexArrays(2, vaos);
    glDeleteProgram(meshProgram);
    glDeleteProgram(skyProgram);
    glDeleteProgram(lineProgram);
  }

  // Returns the mesh's GPU copy, making it on first use or when the revision has changed. The
  // reference stays valid while other meshes are added, because an unordered_map does not move its
  // elements. It leaves no vertex array bound after an upload, so the caller binds the one it
  // gets.
  const GpuMesh& Upload(const Mesh& m) {
    auto it = meshes.find(&m);
    if (it != meshes.end()) {
      if (it->second.revision == m.Revision()) return it->second;
      // The library wrote new geometry into this mesh: copy it again.
      glDeleteVertexArrays(1, &it->second.vao);
      GLuint old[] = {it->second.vertices, it->second.bones, it->second.colors, it->second.indices};
      glDeleteBuffers(4, old);
      meshes.erase(it);
    }
    GpuMesh g;
    g.revision = m.Revision();
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    // Interleaved: position, normal, uv, bone weights.
    std::vector<float> data;
    // Twelve floats a vertex: 3 position, 3 normal, 2 uv and 4 bone weights.
    data.reserve(m.vertices.size() * 12);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      const Vector3& p = m.vertices[i];
      const Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3(0, 1, 0);
      const Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2(0);
      // Arrays shorter than the vertices are filled up with defaults: a normal pointing up, uv
      // zero and the whole weight on the first bone.
      const Vector4 w = m.IsSkinned() && i < m.boneWeights.size() ? m.boneWeights[i] : Vector4(1, 0, 0, 0);
      data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, w.x, w.y, w.z, w.w});
    }
    glGenBuffers(1, &g.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // 48 bytes a vertex, with the normal at byte 12, the uv at 24 and the weights at 32.
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));

    // Bone indices are integers and get a buffer of their own; vertices without indices use bone
    // 0.
    std::vector<GLint> bones(m.vertices.size() * 4, 0);
    if (m.IsSkinned())
      for (size_t i = 0; i < m.vertices.size() && i < m.boneIndices.size(); ++i)
        for (int k = 0; k < 4; ++k) bones[i * 4 + k] = m.boneIndices[i][k];
    glGenBuffers(1, &g.bones);
    glBindBuffer(GL_ARRAY_BUFFER, g.bones);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bones.size() * sizeof(GLint)), bones.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_INT, 4 * sizeof(GLint), reinterpret_cast<void*>(0));

    // White where the mesh has no colours, because the shader multiplies this with the instance
    // colour.
    std::vector<float> colors(m.vertices.size() * 4, 1.f);
    for (size_t i = 0; i < m.vertices.size() && i < m.colors.size(); ++i) {
      const Color& c = m.colors[i];
      colors[i * 4] = c.r, colors[i * 4 + 1] = c.g, colors[i * 4 + 2] = c.b, colors[i * 4 + 3] = c.a;
    }
    glGenBuffers(1, &g.colors);
    glBindBuffer(GL_ARRAY_BUFFER, g.colors);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors.size() * sizeof(float)), colors.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenBuffers(1, &g.indices);
    // The index buffer binding is stored in the vertex array, so this must happen while the mesh's
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(m.indices.size());
    // Unbound so that later buffer and attribute calls do not alter this mesh's layout.
    glBindVertexArray(0);
    return meshes.emplace(&m, g).first->second;
  }

  // Points the instance attributes of the bound mesh at `first` floats into the buffer.
  void BindInstances(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = InstanceFloats * sizeof(float);
    // Columns 0-3 the model matrix (5-8), 4 the colour (9), 5-7 the look (11-13).
    for (int col = 0; col < InstanceColumns; ++col) {
      // Location 10 is skipped, as the per-vertex colour sits there: column 4 goes to 9 and column
      // 5 to 11.
      const GLuint location = col < 5 ? 5 + col : 6 + col;
      glEnableVertexAttribArray(location);
      // For first = 64, column 5 starts at float 64 + 20 = 84, which is byte 336.
      glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>((first + col * 4) * sizeof(float)));
      // Advances once per instance instead of once per vertex.
      glVertexAttribDivisor(location, 1);
    }
  }

  // Packs every batch's instances once; both passes of the camera draw from it.
  void Pack(const RenderQueue& queue) {
    packed.clear();
    packedAt.clear();
    for (const DrawBatch& b : queue.Batches()) {
      // If batch 0 has 3 instances, batch 1 starts at 3 * 32 = 96.
      packedAt.push_back(packed.size());
      for (const DrawInstance& inst : b.instances) {
        // The matrix is 16 floats in a row, column by column, which is how the shader reads its
        // mat4 attribute.
        const float* m = &inst.model[0][0];
        packed.insert(packed.end(), m, m + 16);
        packed.insert(packed.end(), {inst.color.r, inst.color.g, inst.color.b, inst.color.a, inst.gradient.r,
                                     inst.gradient.g, inst.gradient.b, inst.gradient.a, inst.shade.x, inst.shade.y,
                                     inst.shade.z, inst.shade.w, inst.texture.x, inst.texture.y, inst.texture.z,
                                     inst.texture.w});
      }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Giving the buffer new storage each time spares a wait for draws that still read the old
    // contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(float)), packed.data(), GL_STREAM_DRAW);
  }

  // The program that u was found in must be in use, because glUniform calls write to the current
  // program. The view-projection comes separately so that the shadow pass can pass the light's
  // matrix in place of the camera's.
  void SetFrameUniforms(const Uniforms& u, const FrameConstants& f, const Matrix4& viewProjection) {
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(u.shadowViewProjection, 1, GL_FALSE, &f.shadowViewProjection[0][0]);
    // A texel and a half along the normal keeps a surface from shadowing itself.
    glUniform1f(u.shadowNormalOffset, f.shadowMode == ShadowMode::Map ? 1.5f * f.shadowTexelMetres : 0.f);
    glUniform3fv(u.lightDirection, 1, &f.lightDirection[0]);
    glUniform3fv(u.lightRadiance, 1, &f.lightRadiance[0]);
    glUniform3f(u.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
    // The rim catches the sky's light.
    glUniform3f(u.rimColor, 0.5f + 0.5f * f.skyTop.r, 0.5f + 0.5f * f.skyTop.g, 0.5f + 0.5f * f.skyTop.b);
    glUniform3fv(u.cameraPosition, 1, &f.cameraPosition[0]);
    glUniform1i(u.shadowMode, f.shadowMode == ShadowMode::Map ? 2 : 0);
    // One texel in texture coordinates: 1 / 1024 for a map of 1024. The max keeps a size of 0 from
    // dividing by zero.
    glUniform1f(u.shadowTexel, 1.f / static_cast<float>(std::max(f.shadowMapSize, 1)));
    glUniform1f(u.shadowSoftness, f.shadowSoftness);
    glUniform1f(u.shadowStrength, f.shadowStrength);
    // The shader takes 0 as no fog and the FogMode values as they are, so renumbering that enum
    // would change the shading.
    glUniform1i(u.fogMode, f.fog ? static_cast<int>(f.fogMode) : 0);
    glUniform3f(u.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform1f(u.fogDensity, f.fogDensity);
    glUniform1f(u.fogStart, f.fogStart);
    glUniform1f(u.fogEnd, f.fogEnd);
    glUniform1i(u.bones, BoneUnit);
    glUniform1i(u.shadowMap, ShadowUnit);
    glUniform1i(u.textures, TextureUnit);
  }

  // Draws instances [first, first + count) of batch `index` in one call.
  void DrawRange(const DrawBatch& b, size_t index, const Uniforms& u, const GpuMesh& g, size_t first, size_t count) {
    // The offset is in floats: a batch packed at 96 and drawn from instance 2 starts at 96 + 2 *
    // 32 = 160.
    BindInstances(packedAt[index] + first * InstanceFloats);
    const int bones = b.BonesPerInstance();
    if (bones > 0) {
      // Uploads the palettes of this range alone. gl_InstanceID starts from 0 in each call, so the
      // range's first instance must find its bones at texel 0.
      glBindBuffer(GL_TEXTURE_BUFFER, boneBuffer);
      glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(count * bones * sizeof(Matrix4)),
                   &b.bonePalettes[first * bones][0][0], GL_STREAM_DRAW);
    }
    // Set for rigid batches as well: 0 turns skinning off, and the value of the previous batch
    // would otherwise remain.
    glUniform1i(u.boneCount, bones);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  }

  // Draws batch `index` in as few calls as the bone texture allows; returns the calls.
  int DrawBatchCalls(const DrawBatch& b, size_t index, const Uniforms& u) {
    const GpuMesh& g = Upload(*b.mesh);
    glBindVertexArray(g.vao);
    // The bone texture has a size limit; a crowd beyond it is split into as few calls as fit.
    const int bones = b.BonesPerInstance();
    // A matrix takes four texels. With a limit of 65536 and 20 bones, 65536 / 80 = 819 instances
    // fit, so 2000 are drawn as 819, 819 and 362. The minimum of 1 keeps the loop moving when a
    // single palette exceeds the limit; a batch without bones goes out in one call.
    const size_t perCall =
        bones > 0 ? std::max<size_t>(1, static_cast<size_t>(maxBoneTexels) / (static_cast<size_t>(bones) * 4))
                  : b.instances.size();
    int calls = 0;
    for (size_t first = 0; first < b.instances.size(); first += perCall, ++calls)
      DrawRange(b, index, u, g, first, std::min(perCall, b.instances.size() - first));
    return calls;
  }

  // New storage is needed when the size changes; the texture keeps its name and its compare
  // settings. It leaves the shadow framebuffer bound when it allocates.
  bool EnsureShadowMap(int size) {
    if (shadowMap && size == shadowMapSize) return true;
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    // The framebuffer has depth alone, so its colour reads and writes are switched off; OpenGL 3.3
    // may otherwise count it as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    shadowMapSize = size;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }

  // Every lit batch into the sun's depth map; returns the calls.
  int DrawShadowMap(const FrameConstants& f, const RenderQueue& queue) {
    if (!EnsureShadowMap(f.shadowMapSize)) {
      static bool reported = false;
      if (!reported) Log::Error("GlRenderBackend: the shadow map cannot be made; drawing without shadows");
      reported = true;
      return 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    // A depth clear obeys the depth mask, so writing must be on before glClear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, which helps
    // against surfaces shadowing themselves.
    glPolygonOffset(1.1f, 2.f);
    glUseProgram(shadowProgram);
    SetFrameUniforms(shadow, f, f.shadowViewProjection);
    int calls = 0;
    const auto& batches = queue.Batches();
    for (size_t i = 0; i < batches.size(); ++i) {
      const DrawBatch& b = batches[i];
      // Blended batches cast no shadow. Skipping keeps i as the batch's place in the queue, which
      // packedAt relies on.
      if (b.blended || b.instances.empty() || !b.mesh || b.mesh->indices.empty()) continue;
      calls += DrawBatchCalls(b, i, shadow);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return calls;
  }

  // The surfaces' textures as one mip-mapped array, uploaded again when the library changed.
  void UpdateTextures(int anisotropy) {
    if (texturesVersion == TextureLibrary::Version() && texturesAnisotropy == anisotropy) return;
    glActiveTexture(GL_TEXTURE0 + TextureUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures);
    if (texturesVersion != TextureLibrary::Version()) {
      const int layers = TextureLibrary::LayerCount();
      // An empty library still gets one white texel in one layer, so the array the mesh shader
      // samples from has valid storage.
      const int n = layers > 0 ? TextureRecipe::Size : 1;
      static const uint8_t white[4] = {255, 255, 255, 255};
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // The sRGB format makes sampling return linear values, as the mesh shader expects when it
      // multiplies a texture into its linear colour.
      glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_SRGB8_ALPHA8, n, n, std::max(layers, 1), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   layers > 0 ? TextureLibrary::Pixels().data() : white);
      glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
      texturesVersion = TextureLibrary::Version();
    }
    // Without the extension maxAnisotropy stays 1 and the parameter, which GL would reject, is not
    // set. Otherwise the wish is clamped: 16 on a driver that allows 8 becomes 8.
    if (maxAnisotropy > 1.f)
      glTexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                      std::clamp(static_cast<float>(anisotropy), 1.f, maxAnisotropy));
    texturesAnisotropy = anisotropy;
  }

  // Where the camera's picture goes this frame.
  void BindFrameTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, drawingMultisampled ? multisampled.fbo : framebuffer);
    glViewport(0, 0, width, height);
  }
};

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs for deleting it.
GlRenderBackend::~GlRenderBackend() = default;

// Needs a current context. On any failure the partly filled impl is destroyed on return and the
// reason goes to error, if one was given.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(unsigned framebuffer, std::string* error) {
  std::string why;
  auto fail = [&](const std::string& reason) -> std::unique_ptr<GlRenderBackend> {
    if (error) *error = reason;
    return nullptr;
  };
  // The version comes as ten times the major plus the minor number, so 3.3 is 33 and 31 is
  // reported as 3.1.
  if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is needed, the current context has " +
                                           std::to_string(epoxy_gl_version() / 10) + "." +
                                           std::to_string(epoxy_gl_version() % 10));
  auto impl = std::make_unique<Impl>();
  impl->framebuffer = framebuffer;
  impl->meshProgram = GlProgram::Link(GlMeshShader::VertexSource(), GlMeshShader::FragmentSource(), why);
  if (!impl->meshProgram) return fail(why);
  impl->shadowProgram = GlProgram::Link(GlMeshShader::VertexSource(), GlMeshShader::ShadowFragmentSource(), why);
  if (!impl->shadowProgram) return fail(why);
  impl->skyProgram = GlProgram::Link(SkyVertexShader, SkyFragmentShader, why);
  if (!impl->skyProgram) return fail(why);
  impl->lineProgram = GlProgram::Link(LineVertexShader, LineFragmentShader, why);
  if (!impl->lineProgram) return fail(why);
  impl->ui = GlUiRenderer::Create(&why);
  if (!impl->ui) return fail(why);

  impl->mesh.Find(impl->meshProgram);
  impl->shadow.Find(impl->shadowProgram);
  impl->skyInverse = glGetUniformLocation(impl->skyProgram, "uInverseViewProjection");
  impl->skyTop = glGetUniformLocation(impl->skyProgram, "uTop");
  impl->skyBottom = glGetUniformLocation(impl->skyProgram, "uBottom");
  impl->lineViewProjection = glGetUniformLocation(impl->lineProgram, "uViewProjection");

  glGenBuffers(1, &impl->instanceBuffer);
  glGenBuffers(1, &impl->boneBuffer);
  glGenTextures(1, &impl->boneTexture);
  glBindBuffer(GL_TEXTURE_BUFFER, impl->boneBuffer);
  glBindTexture(GL_TEXTURE_BUFFER, impl->boneTexture);
  // Ties the texture to the buffer object and not to its present storage, so the palettes that
  // DrawRange uploads later show through without another call. RGBA32F makes each texel one matrix
  // column.
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, impl->boneBuffer);
  glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &impl->maxBoneTexels);
  glGetIntegerv(GL_MAX_SAMPLES, &impl->maxSamples);
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &impl->maxAnisotropy);
  // The core profile refuses to draw without a vertex array, even for the sky triangle, which has
  // no attributes.
  glGenVertexArrays(1, &impl->emptyVao);

  // The shadow map compares depths as it is read; its filter blends four of those answers.
  glGenTextures(1, &impl->shadowMap);
  glBindTexture(GL_TEXTURE_2D, impl->shadowMap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes the shader's sampler2DShadow return the result of the comparison: lit where the point's
  // depth is at most the stored one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  // A first texel, so that the texture is complete even when shadows are off, as DrawCamera binds
  // it either way. shadowMapSize stays 0, so the first shadow pass still allocates the real size.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glGenFramebuffers(1, &impl->shadowFbo);

  glGenTextures(1, &impl->textures);
  glBindTexture(GL_TEXTURE_2D_ARRAY, impl->textures);
  // Reads between mip levels, so UpdateTextures has to build them after each upload.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);

  glGenVertexArrays(1, &impl->lineVao);
  glGenBuffers(1, &impl->lineBuffer);
  glBindVertexArray(impl->lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->lineBuffer);
  glEnableVertexAttribArray(0);
  // Seven floats a vertex, 28 bytes, with the colour at byte 12. The layout is stored in lineVao,
  // so DrawCamera later refills the buffer without describing it again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  if (GLenum e = glGetError(); e != GL_NO_ERROR) return fail("OpenGL error " + std::to_string(e) + " while setting up");
  return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

// Takes effect at the next bind of the frame target, so it belongs before BeginFrame.
void GlRenderBackend::SetFramebuffer(unsigned framebuffer) { _impl->framebuffer = framebuffer; }

void GlRenderBackend::BeginFrame(int width, int height) {
  Impl& s = *_impl;
  // A minimised window can report a size of zero, which would give targets without storage.
  s.width = std::max(width, 1);
  s.height = std::max(height, 1);
  // The quality level's wish is cut to what the driver allows: 8 with a limit of 4 gives 4, and a
  // result of 1 or less draws straight into the framebuffer.
  const int samples = std::min(QualitySettings::Current().antiAliasing, static_cast<int>(s.maxSamples));
  s.drawingMultisampled = samples > 1 && s.multisampled.Ensure(s.width, s.height, samples, true);
  if (samples > 1 && !s.drawingMultisampled) {
    static bool reported = false;
    if (!reported) Log::Warning("GlRenderBackend: " + std::to_string(samples) + "x anti-aliasing is refused; drawing without");
    reported = true;
  }
  // Needed even when nothing changed, because Ensure may have left another framebuffer bound.
  s.BindFrameTarget();
}

// Draws into the target that BeginFrame or DrawPicture has bound, and sets the state each pass
// needs itself. Batches are drawn in queue order, so the order in which blended ones overlap is up
// to the queue.
FrameStats GlRenderBackend::DrawCamera(const FrameConstants& frame, const RenderQueue& queue) {
  Impl& s = *_impl;
  FrameStats stats;
  stats.cameras = 1;
  glDisable(GL_CULL_FACE);  // procedural meshes are closed; quads show from both sides
  // Comes before the shadow pass, as both passes read the packed instances and their offsets.
  s.Pack(queue);
  s.UpdateTextures(frame.anisotropy);
  glActiveTexture(GL_TEXTURE0 + BoneUnit);
  glBindTexture(GL_TEXTURE_BUFFER, s.boneTexture);
  glActiveTexture(GL_TEXTURE0 + TextureUnit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, s.textures);
  // Must be finished before the camera's clear, since the mesh shader samples the map and the pass
  // takes over framebuffer and viewport.
  if (frame.shadowMode == ShadowMode::Map) {
    const int calls = s.DrawShadowMap(frame, queue);
    stats.drawCalls += calls;
    stats.shadowCalls += calls;
    // Brings back the camera's framebuffer and full viewport after the shadow map's square one.
    s.BindFrameTarget();
  }
  glActiveTexture(GL_TEXTURE0 + ShadowUnit);
  glBindTexture(GL_TEXTURE_2D, s.shadowMap);
  // With the mask off, the clears below would leave the old depth in place.
  glDepthMask(GL_TRUE);
  switch (frame.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      // For a skybox the clear uses the bottom colour, and the sky triangle then paints over it.
      const Color& c = frame.clearFlags == CameraClearFlags::Skybox ? frame.skyBottom : frame.clearColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps colour and depth, so this camera draws over, and is hidden by, what an earlier one
    // left.
    case CameraClearFlags::Nothing:
      break;
  }
  if (frame.clearFlags == CameraClearFlags::Skybox) {
    // With the depth test off GL writes no depth either, so the sky stays behind everything drawn
    // after it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(s.skyProgram);
    // Takes screen points back into the world, from which the sky shader builds each view ray.
    const Matrix4 inverse = glm::inverse(frame.viewProjection);
    glUniformMatrix4fv(s.skyInverse, 1, GL_FALSE, &inverse[0][0]);
    glUniform4f(s.skyTop, frame.skyTop.r, frame.skyTop.g, frame.skyTop.b, frame.skyTop.a);
    glUniform4f(s.skyBottom, frame.skyBottom.r, frame.skyBottom.g, frame.skyBottom.b, frame.skyBottom.a);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Comes after the sky has used its own program, and before the uniforms, which go to the program
  // in use.
  glUseProgram(s.meshProgram);
  s.SetFrameUniforms(s.mesh, frame, frame.viewProjection);
  const auto& batches = queue.Batches();
  for (size_t i = 0; i < batches.size(); ++i) {
    const DrawBatch& b = batches[i];
    if (b.instances.empty() || !b.mesh || b.mesh->indices.empty()) continue;
    // Set for each batch, because blended and opaque ones may alternate in the queue.
    if (b.blended) {
      glEnable(GL_BLEND);
      // Colour blends; the picture's own alpha stays opaque (screenshots read it back).
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces are still hidden by nearer opaque ones, but write no depth and so do not
      // cut away what is drawn behind them later.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    // Blended batches are drawn unlit whatever their shading model says, though fog still applies
    // to them.
    glUniform1i(s.mesh.lit, b.blended ? 0 : 1);
    stats.drawCalls += s.DrawBatchCalls(b, i, s.mesh);
    // Counted once per batch, even when the bone limit splits it into several calls.
    stats.instances += static_cast<int>(b.instances.size());
    stats.triangles += b.Triangles();
  }
  // The last batch may have been blended; the mask is restored so that later depth clears work.
  glDepthMask(GL_TRUE);

  if (!queue.Lines().empty()) {
    std::vector<float> lines;
    // Two vertices of seven floats for each line.
    lines.reserve(queue.Lines().size() * 14);
    for (const auto& l : queue.Lines()) {
      lines.insert(lines.end(), {l.from.x, l.from.y, l.from.z, l.color.r, l.color.g, l.color.b, l.color.a});
      lines.insert(lines.end(), {l.to.x, l.to.y, l.to.z, l.color.r, l.color.g, l.color.b, l.color.a});
    }
    glDisable(GL_DEPTH_TEST);  // debug lines show through the scene
    glEnable(GL_BLEND);
    glUseProgram(s.lineProgram);
    glUniformMatrix4fv(s.lineViewProjection, 1, GL_FALSE, &frame.viewProjection[0][0]);
    glBindVertexArray(s.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(float)), lines.data(), GL_STREAM_DRAW);
    // The count is in vertices: 3 lines make 42 floats, hence 6 vertices.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 7));
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
  return stats;
}

// Draws a camera into a target of its own and reads it back, by letting the picture's framebuffer
// stand in for the frame's while DrawCamera runs. It may be called in the middle of a frame, as
// target, size and multisampling are restored afterwards. The rows in rgba start at the bottom, as
// GL delivers them, unlike those of EglOffscreenContext::ReadPixels.
bool GlRenderBackend::DrawPicture(const FrameConstants& frame, const RenderQueue& queue, std::vector<uint8_t>& rgba) {
  Impl& s = *_impl;
  const int w = std::max(frame.width, 1), h = std::max(frame.height, 1);
  // Zero samples, because glReadPixels cannot read from a multisampled framebuffer.
  if (!s.picture.Ensure(w, h, 0, true)) {
    Log::Warning("GlRenderBackend: a " + std::to_string(w) + "x" + std::to_string(h) + " picture target is refused");
    return false;
  }
  // The frame's own target is put back as it was once the picture is read.
  const GLuint frameTarget = s.framebuffer;
  const int frameWidth = s.width, frameHeight = s.height;
  const bool frameMultisampled = s.drawingMultisampled;
  s.framebuffer = s.picture.fbo;
  s.width = w, s.height = h;
  // Otherwise BindFrameTarget would choose the frame's multisampled buffer over the picture's.
  s.drawingMultisampled = false;
  s.BindFrameTarget();
  DrawCamera(frame, queue);
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // Rows without padding, to fit the w * h * 4 bytes allocated above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  s.framebuffer = frameTarget;
  s.width = frameWidth, s.height = frameHeight;
  s.drawingMultisampled = frameMultisampled;
  s.BindFrameTarget();
  return glGetError() == GL_NO_ERROR;
}

// Clears whatever framebuffer is bound, normally the frame's target after BeginFrame. The mask is
// switched on first because the depth clear depends on it.
void GlRenderBackend::ClearScreen(const Color& color) {
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Uses the size set by BeginFrame. It belongs before EndFrame, so that the interface is in the
// picture that gets resolved.
FrameStats GlRenderBackend::DrawUi(const std::vector<UiDrawList>& canvases) {
  return _impl->ui->Draw(canvases, _impl->width, _impl->height);
}

// Moves a multisampled picture into the frame's framebuffer, then waits if the GPU has fallen too
// far behind, and last reports GL errors gathered during the frame.
void GlRenderBackend::EndFrame() {
  Impl& s = *_impl;
  if (s.drawingMultisampled) {
    // Resolved straight into an offscreen target; a window's framebuffer may have another
    // format, so it gets the resolved picture by a plain copy.
    const bool direct = s.framebuffer != 0;
    if (!direct && !s.resolved.Ensure(s.width, s.height, 0, false)) {
      s.drawingMultisampled = false;
    } else {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, s.multisampled.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, direct ? s.framebuffer : s.resolved.fbo);
      // A multisample resolve needs source and destination of equal size. Colour alone is copied,
      // so the framebuffer does not receive the scene's depth.
      glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      if (!direct) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolved.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.framebuffer);
        glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      }
      // Leaves the finished picture bound for both reading and drawing.
      glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    }
  }
  constexpr size_t MaxFramesInFlight = 2;
  // The fence is signalled once the GPU has finished the commands issued before it, this frame's
  // among them.
  if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) _impl->framesInFlight.push_back(fence);
  // With a cap of 2, the end of the third frame waits for the first to finish.
  while (_impl->framesInFlight.size() > MaxFramesInFlight) {
    GLsync oldest = _impl->framesInFlight.front();
    _impl->framesInFlight.pop_front();
    // The flush bit makes sure the fence has been sent to the GPU, or the wait might not end by
    // itself. The timeout is in nanoseconds, so a stuck driver holds the program for 10 seconds at
    // most per fence.
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 10'000'000'000ull);
    glDeleteSync(oldest);
  }
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    // Shared by all backends of the process: after five messages the log stays quiet, so an error
    // repeated each frame does not flood it.
    static int reported = 0;
    if (reported++ < 5) Log::Error("GlRenderBackend: OpenGL error " + std::to_string(e) + " during the frame");
  }
}

}  // namespace engine
