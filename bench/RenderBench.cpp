// The game renderer's frame against a bare instanced OpenGL draw of the same meshes, in the
// same run, offscreen (EGL; software rendering where there is no GPU). The scene: N skinned
// runners on a track, a camera, the sun and fog. The game side draws it the way every frame
// does (walking the scene, batching, gathering each runner's bone palette from its skeleton,
// uploading, drawing); the bare side uploads the same instance data and bone palettes,
// captured once, and calls the instanced draw with the same shader. Both wait for the GPU.
// Counters: the time of each, their ratio and the draw calls of each; the game's calls stay
// the same whatever the crowd's size. The second argument turns the sun's shadow map on for
// both sides: each then draws every batch into the map first and samples it after.
// BM_RenderSceneHeadless measures the CPU side alone, on the null backend, in a scene that
// also holds `scenery` objects drawing nothing (hidden props, switched-off renderers, empty
// group roots), the way a level holds far more objects than it draws. Its baseline gathers
// the same instances and bone palettes straight from the renderers, listed once, each matrix
// worked out from the root the plain way: a frame should cost about that or less (the game
// reuses a bone's parent matrix), however big the rest of the scene is.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../tests/platform/render/RunnerTrackScene.h"
#include "platform/render/EglOffscreenContext.h"
#include "platform/render/FrameConstants.h"
#include "platform/render/GlMeshShader.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/Scene.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int Width = 540;
constexpr int Height = 960;

EglOffscreenContext* Context(std::string& why) {
  static std::string error;
  static std::unique_ptr<EglOffscreenContext> context = EglOffscreenContext::Create(Width, Height, &error);
  why = error;
  return context.get();
}

// The meshes and per-frame data of one frame, drawn with plain GL calls.
class BareInstancedDraw {
 public:
  // Takes the batches the game made of the scene once, and their frame constants.
  BareInstancedDraw(const RenderQueue& queue, const FrameConstants& frame, unsigned framebuffer)
      : _frame(frame), _framebuffer(framebuffer) {
    std::string why;
    _program = GlProgram::Link(GlMeshShader::VertexSource(), GlMeshShader::FragmentSource(), why);
    if (!_program) std::fprintf(stderr, "bare draw: %s\n", why.c_str());
    _shadowProgram = GlProgram::Link(GlMeshShader::VertexSource(), GlMeshShader::ShadowFragmentSource(), why);
    if (!_shadowProgram) std::fprintf(stderr, "bare draw: %s\n", why.c_str());
    // The sun's depth map, compared as it is read.
    glGenTextures(1, &_shadowMap);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    const int mapSize = std::max(frame.shadowMapSize, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, mapSize, mapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glGenTextures(1, &_textures);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _textures);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_SRGB8_ALPHA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenBuffers(1, &_instances);
    glGenBuffers(1, &_palettes);
    glGenTextures(1, &_paletteTexture);
    glBindBuffer(GL_TEXTURE_BUFFER, _palettes);  // a buffer exists once first bound
    glBindTexture(GL_TEXTURE_BUFFER, _paletteTexture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, _palettes);
    for (const DrawBatch& batch : queue.Batches()) {
      Draw d;
      d.bones = batch.BonesPerInstance();
      d.count = static_cast<GLsizei>(batch.instances.size());
      d.indices = static_cast<GLsizei>(batch.mesh->indices.size());
      d.blended = batch.blended;
      for (const DrawInstance& inst : batch.instances) {
        const float* m = &inst.model[0][0];
        d.instanceData.insert(d.instanceData.end(), m, m + 16);
        d.instanceData.insert(d.instanceData.end(),
                              {inst.color.r, inst.color.g, inst.color.b, inst.color.a, inst.gradient.r, inst.gradient.g,
                               inst.gradient.b, inst.gradient.a, inst.shade.x, inst.shade.y, inst.shade.z, inst.shade.w,
                               inst.texture.x, inst.texture.y, inst.texture.z, inst.texture.w});
      }
      d.palettes = batch.bonePalettes;
      Upload(*batch.mesh, d);
      _draws.push_back(std::move(d));
    }
  }
  ~BareInstancedDraw() {
    for (Draw& d : _draws) {
      glDeleteVertexArrays(1, &d.vao);
      glDeleteBuffers(static_cast<GLsizei>(d.buffers.size()), d.buffers.data());
    }
    glDeleteBuffers(1, &_instances);
    glDeleteBuffers(1, &_palettes);
    glDeleteTextures(1, &_paletteTexture);
    glDeleteTextures(1, &_shadowMap);
    glDeleteTextures(1, &_textures);
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteProgram(_program);
    glDeleteProgram(_shadowProgram);
  }

  int Frame() {
    int calls = 0;
    const bool shadows = _frame.shadowMode == ShadowMode::Map;
    if (shadows) {
      glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
      glViewport(0, 0, _frame.shadowMapSize, _frame.shadowMapSize);
      glClear(GL_DEPTH_BUFFER_BIT);
      glEnable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.1f, 2.f);
      glUseProgram(_shadowProgram);
      SetUniforms(_shadowProgram, _frame.shadowViewProjection);
      calls += DrawAll(_shadowProgram, true);
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, Width, Height);
    glClearColor(_frame.clearColor.r, _frame.clearColor.g, _frame.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(_program);
    SetUniforms(_program, _frame.viewProjection);
    calls += DrawAll(_program, false);
    glBindVertexArray(0);
    return calls;
  }

 private:
  void SetUniforms(GLuint program, const Matrix4& viewProjection) {
    auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
    const bool shadows = _frame.shadowMode == ShadowMode::Map;
    glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(at("uShadowViewProjection"), 1, GL_FALSE, &_frame.shadowViewProjection[0][0]);
    glUniform1f(at("uShadowNormalOffset"), shadows ? 1.5f * _frame.shadowTexelMetres : 0.f);
    glUniform1i(at("uLit"), 1);
    glUniform3fv(at("uLightDirection"), 1, &_frame.lightDirection[0]);
    glUniform3fv(at("uLightRadiance"), 1, &_frame.lightRadiance[0]);
    glUniform3f(at("uAmbient"), _frame.ambient.r, _frame.ambient.g, _frame.ambient.b);
    glUniform3f(at("uRimColor"), 1, 1, 1);
    glUniform3fv(at("uCameraPosition"), 1, &_frame.cameraPosition[0]);
    glUniform1i(at("uShadowMode"), shadows ? 2 : 0);
    glUniform1f(at("uShadowTexel"), 1.f / static_cast<float>(_frame.shadowMapSize));
    glUniform1f(at("uShadowSoftness"), _frame.shadowSoftness);
    glUniform1f(at("uShadowStrength"), _frame.shadowStrength);
    glUniform1i(at("uFogMode"), _frame.fog ? static_cast<int>(_frame.fogMode) : 0);
    glUniform3f(at("uFogColor"), _frame.fogColor.r, _frame.fogColor.g, _frame.fogColor.b);
    glUniform1f(at("uFogDensity"), _frame.fogDensity);
    glUniform1f(at("uFogStart"), _frame.fogStart);
    glUniform1f(at("uFogEnd"), _frame.fogEnd);
    glUniform1i(at("uBones"), 0);
    glUniform1i(at("uShadowMap"), 1);
    glUniform1i(at("uTextures"), 2);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_BUFFER, _paletteTexture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _textures);
    glActiveTexture(GL_TEXTURE1);
    // The map is not read while it is drawn.
    glBindTexture(GL_TEXTURE_2D, program == _shadowProgram ? 0 : _shadowMap);
  }

  int DrawAll(GLuint program, bool shadowPass) {
    int calls = 0;
    const GLint boneCount = glGetUniformLocation(program, "uBoneCount");
    for (const Draw& d : _draws) {
      if (shadowPass && d.blended) continue;
      glBindVertexArray(d.vao);
      glBindBuffer(GL_ARRAY_BUFFER, _instances);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.instanceData.size() * sizeof(float)),
                   d.instanceData.data(), GL_STREAM_DRAW);
      if (d.bones > 0) {
        glBindBuffer(GL_TEXTURE_BUFFER, _palettes);
        glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(d.palettes.size() * sizeof(Matrix4)),
                     d.palettes.data(), GL_STREAM_DRAW);
      }
      glUniform1i(boneCount, d.bones);
      glDrawElementsInstanced(GL_TRIANGLES, d.indices, GL_UNSIGNED_INT, nullptr, d.count);
      ++calls;
    }
    return calls;
  }

  struct Draw {
    GLuint vao = 0;
    bool blended = false;
    std::vector<GLuint> buffers;
    int bones = 0;
    GLsizei count = 0, indices = 0;
    std::vector<float> instanceData;
    std::vector<Matrix4> palettes;
  };

  // One buffer per attribute: positions, normals, bone slots, bone weights, then the
  // shared instance buffer for the model matrix and colour.
  void Upload(const Mesh& mesh, Draw& d) {
    glGenVertexArrays(1, &d.vao);
    glBindVertexArray(d.vao);
    auto buffer = [&](GLenum target, const void* data, size_t bytes) {
      GLuint b = 0;
      glGenBuffers(1, &b);
      glBindBuffer(target, b);
      glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
      d.buffers.push_back(b);
    };
    const size_t n = mesh.vertices.size();
    buffer(GL_ARRAY_BUFFER, mesh.vertices.data(), n * sizeof(Vector3));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    buffer(GL_ARRAY_BUFFER, mesh.normals.data(), n * sizeof(Vector3));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    std::vector<glm::ivec4> slots = mesh.IsSkinned() ? mesh.boneIndices : std::vector<glm::ivec4>(n, glm::ivec4(0));
    std::vector<Vector4> weights = mesh.IsSkinned() ? mesh.boneWeights : std::vector<Vector4>(n, Vector4(1, 0, 0, 0));
    buffer(GL_ARRAY_BUFFER, slots.data(), n * sizeof(glm::ivec4));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_INT, 0, nullptr);
    buffer(GL_ARRAY_BUFFER, weights.data(), n * sizeof(Vector4));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    std::vector<Color> colors = mesh.colors.empty() ? std::vector<Color>(n, Color::White()) : mesh.colors;
    buffer(GL_ARRAY_BUFFER, colors.data(), n * sizeof(Color));
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    // Model matrix (5-8), colour (9), then the material's look (11-13).
    for (int column = 0; column < 8; ++column) {
      const GLuint location = column < 5 ? 5 + column : 6 + column;
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, 32 * sizeof(float),
                            reinterpret_cast<void*>(column * 4 * sizeof(float)));
      glVertexAttribDivisor(location, 1);
    }
    buffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t));
    glBindVertexArray(0);
  }

  FrameConstants _frame;
  unsigned _framebuffer;
  GLuint _program = 0, _shadowProgram = 0, _instances = 0, _palettes = 0, _paletteTexture = 0;
  GLuint _shadowMap = 0, _shadowFbo = 0, _textures = 0;
  std::vector<Draw> _draws;
};

// Milliseconds a frame of each side, and their ratio.
void ReportTimes(benchmark::State& state, double gameSeconds, double bareSeconds) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["game_ms"] = gameSeconds / frames * 1e3;
  state.counters["bare_ms"] = bareSeconds / frames * 1e3;
  state.counters["game_per_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
}

void BM_RenderFrame(benchmark::State& state) {
  Log::SetVerbose(false);
  std::string why;
  EglOffscreenContext* context = Context(why);
  if (!context) {
    state.SkipWithError(("no offscreen OpenGL 3.3 context: " + why).c_str());
    return;
  }
  context->MakeCurrent();
  Screen::SetResolution(Width, Height, Screen::DefaultDpi);
  const int runners = static_cast<int>(state.range(0));
  QualityLevel quality;
  quality.shadows = state.range(1) ? ShadowMode::Map : ShadowMode::None;
  QualitySettings::SetCurrent(quality);
  {
    Scene scene("Bench", true);
    Engine loop(std::make_unique<VirtualClock>(1.0 / 60.0), &scene);
    RunnerTrackScene level(runners);
    // Both sides clear to the fog colour; the sky pass is not what is measured.
    level.camera->SetClearFlags(CameraClearFlags::SolidColor);
    level.camera->SetBackgroundColor(RenderSettings::GetFogColor());
    level.Pose(0.3f);
    RenderSystem game(GlRenderBackend::Create(context->Framebuffer(), &why));
    if (std::string("opengl") != game.Backend().Name()) {
      state.SkipWithError(("the GL renderer did not start: " + why).c_str());
      return;
    }
    const FrameConstants frame = FrameConstants::For(*level.camera, Light::Find(scene));
    RenderQueue queue;
    queue.Build(scene, frame);
    BareInstancedDraw bare(queue, frame, context->Framebuffer());

    // Warm up: shaders, buffers and the first uploads.
    for (int i = 0; i < 3; ++i) {
      game.RenderScene(scene);
      bare.Frame();
    }
    glFinish();
    double gameSeconds = 0, bareSeconds = 0;
    int gameCalls = 0, bareCalls = 0;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      gameCalls = game.RenderScene(scene).drawCalls;
      glFinish();
      const auto t1 = Clock::now();
      bareCalls = bare.Frame();
      glFinish();
      const auto t2 = Clock::now();
      gameSeconds += std::chrono::duration<double>(t1 - t0).count();
      bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    ReportTimes(state, gameSeconds, bareSeconds);
    state.counters["game_draw_calls"] = gameCalls;
    state.counters["bare_draw_calls"] = bareCalls;
    state.counters["instances"] = game.LastFrameStats().instances;
    state.counters["shadow_calls"] = game.LastFrameStats().shadowCalls;
    scene.Clear();
  }
  QualitySettings::Reset();
  Screen::Reset();
  RenderSettings::Reset();
}

BENCHMARK(BM_RenderFrame)
    ->ArgNames({"runners", "shadows"})
    ->ArgsProduct({{50, 200, 500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Objects that draw nothing: a group root holding a switched-off renderer, an inactive prop
// with a renderer and a plain marker, as levels have them by the hundred.
void AddScenery(int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* group = GameObject::Create("Group");
    group->transform()->SetPosition({static_cast<float>(i % 10), 0, 20.f + static_cast<float>(i / 10)});
    auto* off = group->AddComponent<MeshRenderer>();
    off->SetMeshName("Cube");
    off->SetEnabled(false);
    GameObject* prop = GameObject::Create("Prop");
    prop->transform()->SetParent(group->transform(), false);
    prop->AddComponent<MeshRenderer>()->SetMeshName("Coin");
    prop->SetActive(false);
    GameObject::Create("Marker")->transform()->SetParent(group->transform(), false);
  }
}

void BM_RenderSceneHeadless(benchmark::State& state) {
  Log::SetVerbose(false);
  Screen::SetResolution(Width, Height, Screen::DefaultDpi);
  const int runners = static_cast<int>(state.range(0));
  const int scenery = static_cast<int>(state.range(1));
  {
    Scene scene("Bench", true);
    Engine loop(std::make_unique<VirtualClock>(1.0 / 60.0), &scene);
    RunnerTrackScene level(runners);
    AddScenery(scenery);
    level.Pose(0.3f);
    RenderSystem game(std::make_unique<NullRenderBackend>());
    // What is drawn, listed once for the baseline.
    std::vector<const MeshRenderer*> meshes;
    std::vector<const SkinnedMeshRenderer*> skinned;
    for (const MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>())
      if (r->Enabled()) meshes.push_back(r);
    for (const SkinnedMeshRenderer* r : scene.FindObjectsOfType<SkinnedMeshRenderer>())
      if (r->Enabled()) skinned.push_back(r);
    std::vector<DrawInstance> instances;
    std::vector<Matrix4> palettes;

    for (int i = 0; i < 3; ++i) game.RenderScene(scene);
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      benchmark::DoNotOptimize(game.RenderScene(scene).instances);
      const auto t1 = Clock::now();
      instances.clear();
      palettes.clear();
      for (const MeshRenderer* r : meshes) instances.push_back({r->transform()->LocalToWorldMatrix(), Color::White()});
      for (const SkinnedMeshRenderer* r : skinned) {
        const Mesh* mesh = MeshLibrary::Get(r->MeshName());
        instances.push_back({Matrix4(1.f), Color::White()});
        for (size_t b = 0; b < mesh->boneNames.size(); ++b)
          palettes.push_back(r->Bones()[b]->LocalToWorldMatrix() * mesh->bindPoses[b]);
      }
      benchmark::DoNotOptimize(instances.data());
      benchmark::DoNotOptimize(palettes.data());
      const auto t2 = Clock::now();
      gameSeconds += std::chrono::duration<double>(t1 - t0).count();
      bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    ReportTimes(state, gameSeconds, bareSeconds);
    state.counters["instances"] = game.LastFrameStats().instances;
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
    scene.Clear();
  }
  Screen::Reset();
  RenderSettings::Reset();
}

BENCHMARK(BM_RenderSceneHeadless)
    ->Args({200, 0})
    ->Args({200, 2000})
    ->Args({600, 0})
    ->Args({600, 2000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
