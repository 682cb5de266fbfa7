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

const char* SkyFragmentShader = R"(#version 330 core
in vec3 vDirection;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
  fragColor = mix(uBottom, uTop, clamp(normalize(vDirection).y, 0.0, 1.0));
}
)";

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

struct GpuMesh {
  GLuint vao = 0, vertices = 0, bones = 0, indices = 0;
  GLsizei indexCount = 0;
  int revision = 0;  // of the mesh when it was copied
};

constexpr int InstanceFloats = 20;  // model matrix, then colour

}  // namespace

struct GlRenderBackend::Impl {
  GLuint framebuffer = 0;
  std::unique_ptr<GlUiRenderer> ui;
  GLuint meshProgram = 0, skyProgram = 0, lineProgram = 0;
  GLuint instanceBuffer = 0, boneBuffer = 0, boneTexture = 0, lineVao = 0, lineBuffer = 0, emptyVao = 0;
  GLint maxBoneTexels = 65536;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::vector<float> scratch;
  int width = 1, height = 1;
  // One fence per frame drawn: offscreen nothing waits for a frame, so without a cap the
  // driver queues frames (and their memory) without bound.
  std::deque<GLsync> framesInFlight;

  struct {
    GLint viewProjection, boneCount, bones, lit, lightDirection, lightRadiance, ambient, cameraPosition, fogMode,
        fogColor, fogDensity, fogStart, fogEnd;
  } mesh{};
  GLint skyInverse = -1, skyTop = -1, skyBottom = -1, lineViewProjection = -1;

  ~Impl() {
    for (GLsync fence : framesInFlight) glDeleteSync(fence);
    for (auto& [m, g] : meshes) {
      glDeleteVertexArrays(1, &g.vao);
      GLuint buffers[] = {g.vertices, g.bones, g.indices};
      glDeleteBuffers(3, buffers);
    }
    GLuint buffers[] = {instanceBuffer, boneBuffer, lineBuffer};
    glDeleteBuffers(3, buffers);
    glDeleteTextures(1, &boneTexture);
    GLuint vaos[] = {lineVao, emptyVao};
    glDeleteVertexArrays(2, vaos);
    glDeleteProgram(meshProgram);
    glDeleteProgram(skyProgram);
    glDeleteProgram(lineProgram);
  }

  const GpuMesh& Upload(const Mesh& m) {
    auto it = meshes.find(&m);
    if (it != meshes.end()) {
      if (it->second.revision == m.Revision()) return it->second;
      // The library wrote new geometry into this mesh: copy it again.
      glDeleteVertexArrays(1, &it->second.vao);
      GLuint old[] = {it->second.vertices, it->second.bones, it->second.indices};
      glDeleteBuffers(3, old);
      meshes.erase(it);
    }
    GpuMesh g;
    g.revision = m.Revision();
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    // Interleaved: position, normal, uv, bone weights.
    std::vector<float> data;
    data.reserve(m.vertices.size() * 12);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      const Vector3& p = m.vertices[i];
      const Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3(0, 1, 0);
      const Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2(0);
      const Vector4 w = m.IsSkinned() && i < m.boneWeights.size() ? m.boneWeights[i] : Vector4(1, 0, 0, 0);
      data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, w.x, w.y, w.z, w.w});
    }
    glGenBuffers(1, &g.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));

    std::vector<GLint> bones(m.vertices.size() * 4, 0);
    if (m.IsSkinned())
      for (size_t i = 0; i < m.vertices.size() && i < m.boneIndices.size(); ++i)
        for (int k = 0; k < 4; ++k) bones[i * 4 + k] = m.boneIndices[i][k];
    glGenBuffers(1, &g.bones);
    glBindBuffer(GL_ARRAY_BUFFER, g.bones);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bones.size() * sizeof(GLint)), bones.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_INT, 4 * sizeof(GLint), reinterpret_cast<void*>(0));

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei istride = InstanceFloats * sizeof(float);
    for (int col = 0; col < 5; ++col) {
      glEnableVertexAttribArray(5 + col);
      glVertexAttribPointer(5 + col, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(col * 4 * sizeof(float)));
      glVertexAttribDivisor(5 + col, 1);
    }

    glGenBuffers(1, &g.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(m.indices.size());
    glBindVertexArray(0);
    return meshes.emplace(&m, g).first->second;
  }

  void SetFrameUniforms(const FrameConstants& f) {
    glUseProgram(meshProgram);
    glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, &f.viewProjection[0][0]);
    glUniform3fv(mesh.lightDirection, 1, &f.lightDirection[0]);
    glUniform3fv(mesh.lightRadiance, 1, &f.lightRadiance[0]);
    glUniform3f(mesh.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
    glUniform3fv(mesh.cameraPosition, 1, &f.cameraPosition[0]);
    glUniform1i(mesh.fogMode, f.fog ? static_cast<int>(f.fogMode) : 0);
    glUniform3f(mesh.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform1f(mesh.fogDensity, f.fogDensity);
    glUniform1f(mesh.fogStart, f.fogStart);
    glUniform1f(mesh.fogEnd, f.fogEnd);
    glUniform1i(mesh.bones, 0);
  }

  // Draws instances [first, first + count) of the batch in one call; returns the calls made.
  void DrawRange(const DrawBatch& b, const GpuMesh& g, size_t first, size_t count) {
    scratch.resize(count * InstanceFloats);
    for (size_t i = 0; i < count; ++i) {
      const DrawInstance& inst = b.instances[first + i];
      float* out = scratch.data() + i * InstanceFloats;
      std::copy_n(&inst.model[0][0], 16, out);
      out[16] = inst.color.r, out[17] = inst.color.g, out[18] = inst.color.b, out[19] = inst.color.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                 GL_STREAM_DRAW);
    const int bones = b.BonesPerInstance();
    if (bones > 0) {
      glBindBuffer(GL_TEXTURE_BUFFER, boneBuffer);
      glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(count * bones * sizeof(Matrix4)),
                   &b.bonePalettes[first * bones][0][0], GL_STREAM_DRAW);
    }
    glUniform1i(mesh.boneCount, bones);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  }
};

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(unsigned framebuffer, std::string* error) {
  std::string why;
  auto fail = [&](const std::string& reason) -> std::unique_ptr<GlRenderBackend> {
    if (error) *error = reason;
    return nullptr;
  };
  if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is needed, the current context has " +
                                           std::to_string(epoxy_gl_version() / 10) + "." +
                                           std::to_string(epoxy_gl_version() % 10));
  auto impl = std::make_unique<Impl>();
  impl->framebuffer = framebuffer;
  impl->meshProgram = GlProgram::Link(GlMeshShader::VertexSource(), GlMeshShader::FragmentSource(), why);
  if (!impl->meshProgram) return fail(why);
  impl->skyProgram = GlProgram::Link(SkyVertexShader, SkyFragmentShader, why);
  if (!impl->skyProgram) return fail(why);
  impl->lineProgram = GlProgram::Link(LineVertexShader, LineFragmentShader, why);
  if (!impl->lineProgram) return fail(why);
  impl->ui = GlUiRenderer::Create(&why);
  if (!impl->ui) return fail(why);

  const GLuint p = impl->meshProgram;
  impl->mesh = {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uBoneCount"),
                glGetUniformLocation(p, "uBones"),          glGetUniformLocation(p, "uLit"),
                glGetUniformLocation(p, "uLightDirection"), glGetUniformLocation(p, "uLightRadiance"),
                glGetUniformLocation(p, "uAmbient"),        glGetUniformLocation(p, "uCameraPosition"),
                glGetUniformLocation(p, "uFogMode"),        glGetUniformLocation(p, "uFogColor"),
                glGetUniformLocation(p, "uFogDensity"),     glGetUniformLocation(p, "uFogStart"),
                glGetUniformLocation(p, "uFogEnd")};
  impl->skyInverse = glGetUniformLocation(impl->skyProgram, "uInverseViewProjection");
  impl->skyTop = glGetUniformLocation(impl->skyProgram, "uTop");
  impl->skyBottom = glGetUniformLocation(impl->skyProgram, "uBottom");
  impl->lineViewProjection = glGetUniformLocation(impl->lineProgram, "uViewProjection");

  glGenBuffers(1, &impl->instanceBuffer);
  glGenBuffers(1, &impl->boneBuffer);
  glGenTextures(1, &impl->boneTexture);
  glBindBuffer(GL_TEXTURE_BUFFER, impl->boneBuffer);
  glBindTexture(GL_TEXTURE_BUFFER, impl->boneTexture);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, impl->boneBuffer);
  glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &impl->maxBoneTexels);
  glGenVertexArrays(1, &impl->emptyVao);

  glGenVertexArrays(1, &impl->lineVao);
  glGenBuffers(1, &impl->lineBuffer);
  glBindVertexArray(impl->lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->lineBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  if (GLenum e = glGetError(); e != GL_NO_ERROR) return fail("OpenGL error " + std::to_string(e) + " while setting up");
  return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

void GlRenderBackend::SetFramebuffer(unsigned framebuffer) { _impl->framebuffer = framebuffer; }

void GlRenderBackend::BeginFrame(int width, int height) {
  _impl->width = std::max(width, 1);
  _impl->height = std::max(height, 1);
  glBindFramebuffer(GL_FRAMEBUFFER, _impl->framebuffer);
  glViewport(0, 0, _impl->width, _impl->height);
}

FrameStats GlRenderBackend::DrawCamera(const FrameConstants& frame, const RenderQueue& queue) {
  Impl& s = *_impl;
  FrameStats stats;
  stats.cameras = 1;
  glDisable(GL_CULL_FACE);  // procedural meshes are closed; quads show from both sides
  glDepthMask(GL_TRUE);
  switch (frame.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      const Color& c = frame.clearFlags == CameraClearFlags::Skybox ? frame.skyBottom : frame.clearColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  if (frame.clearFlags == CameraClearFlags::Skybox) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(s.skyProgram);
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
  s.SetFrameUniforms(frame);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_BUFFER, s.boneTexture);
  for (const DrawBatch& b : queue.Batches()) {
    if (b.instances.empty() || !b.mesh || b.mesh->indices.empty()) continue;
    if (b.blended) {
      glEnable(GL_BLEND);
      // Colour blends; the picture's own alpha stays opaque (screenshots read it back).
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    glUniform1i(s.mesh.lit, b.blended ? 0 : 1);
    const GpuMesh& g = s.Upload(*b.mesh);
    glBindVertexArray(g.vao);
    // The bone texture has a size limit; a crowd beyond it is split into as few calls as fit.
    const int bones = b.BonesPerInstance();
    const size_t perCall =
        bones > 0 ? std::max<size_t>(1, static_cast<size_t>(s.maxBoneTexels) / (static_cast<size_t>(bones) * 4))
                  : b.instances.size();
    for (size_t first = 0; first < b.instances.size(); first += perCall) {
      s.DrawRange(b, g, first, std::min(perCall, b.instances.size() - first));
      ++stats.drawCalls;
    }
    stats.instances += static_cast<int>(b.instances.size());
    stats.triangles += b.Triangles();
  }
  glDepthMask(GL_TRUE);

  if (!queue.Lines().empty()) {
    std::vector<float> lines;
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
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 7));
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
  return stats;
}

void GlRenderBackend::ClearScreen(const Color& color) {
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

FrameStats GlRenderBackend::DrawUi(const std::vector<UiDrawList>& canvases) {
  return _impl->ui->Draw(canvases, _impl->width, _impl->height);
}

void GlRenderBackend::EndFrame() {
  constexpr size_t MaxFramesInFlight = 2;
  if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) _impl->framesInFlight.push_back(fence);
  while (_impl->framesInFlight.size() > MaxFramesInFlight) {
    GLsync oldest = _impl->framesInFlight.front();
    _impl->framesInFlight.pop_front();
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 10'000'000'000ull);
    glDeleteSync(oldest);
  }
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    static int reported = 0;
    if (reported++ < 5) Log::Error("GlRenderBackend: OpenGL error " + std::to_string(e) + " during the frame");
  }
}

}  // namespace engine
