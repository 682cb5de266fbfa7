// The game renderer's frame against a bare instanced OpenGL draw of the same meshes, in the
// same run, offscreen (EGL; software rendering where there is no GPU). The scene: N skinned
// runners on a track, a camera, the sun and fog. The game side draws it the way every frame
// does (walking the scene, batching, gathering each runner's bone palette from its skeleton,
// uploading, drawing); the bare side uploads the same instance data and bone palettes,
// captured once, and calls the instanced draw with the same shader. Both wait for the GPU.
// Counters: the time of each, their ratio and the draw calls of each; the game's calls stay
// the same whatever the crowd's size.
// BM_RenderSceneHeadless measures the CPU side alone, on the null backend, in a scene that
// also holds `scenery` objects drawing nothing (hidden props, switched-off renderers, empty
// group roots), the way a level holds far more objects than it draws. Its baseline gathers
// the same instances and bone palettes straight from the renderers, listed once, each matrix
// worked out from the root the plain way: a frame should cost about that or less (the game
// reuses a bone's parent matrix), however big the rest of the scene is.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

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
      for (const DrawInstance& inst : batch.instances) {
        const float* m = &inst.model[0][0];
        d.instanceData.insert(d.instanceData.end(), m, m + 16);
        d.instanceData.insert(d.instanceData.end(), {inst.color.r, inst.color.g, inst.color.b, inst.color.a});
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
    glDeleteProgram(_program);
  }

  int Frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, Width, Height);
    glClearColor(_frame.clearColor.r, _frame.clearColor.g, _frame.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(_program);
    auto at = [&](const char* name) { return glGetUniformLocation(_program, name); };
    glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, &_frame.viewProjection[0][0]);
    glUniform1i(at("uLit"), 1);
    glUniform3fv(at("uLightDirection"), 1, &_frame.lightDirection[0]);
    glUniform3fv(at("uLightRadiance"), 1, &_frame.lightRadiance[0]);
    glUniform3f(at("uAmbient"), _frame.ambient.r, _frame.ambient.g, _frame.ambient.b);
    glUniform3fv(at("uCameraPosition"), 1, &_frame.cameraPosition[0]);
    glUniform1i(at("uFogMode"), _frame.fog ? static_cast<int>(_frame.fogMode) : 0);
    glUniform3f(at("uFogColor"), _frame.fogColor.r, _frame.fogColor.g, _frame.fogColor.b);
    glUniform1f(at("uFogDensity"), _frame.fogDensity);
    glUniform1f(at("uFogStart"), _frame.fogStart);
    glUniform1f(at("uFogEnd"), _frame.fogEnd);
    glUniform1i(at("uBones"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_BUFFER, _paletteTexture);
    int calls = 0;
    for (const Draw& d : _draws) {
      glBindVertexArray(d.vao);
      glBindBuffer(GL_ARRAY_BUFFER, _instances);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.instanceData.size() * sizeof(float)),
                   d.instanceData.data(), GL_STREAM_DRAW);
      if (d.bones > 0) {
        glBindBuffer(GL_TEXTURE_BUFFER, _palettes);
        glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(d.palettes.size() * sizeof(Matrix4)),
                     d.palettes.data(), GL_STREAM_DRAW);
      }
      glUniform1i(at("uBoneCount"), d.bones);
      glDrawElementsInstanced(GL_TRIANGLES, d.indices, GL_UNSIGNED_INT, nullptr, d.count);
      ++calls;
    }
    glBindVertexArray(0);
    return calls;
  }

 private:
  struct Draw {
    GLuint vao = 0;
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
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    for (int column = 0; column < 5; ++column) {
      glEnableVertexAttribArray(5 + column);
      glVertexAttribPointer(5 + column, 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float),
                            reinterpret_cast<void*>(column * 4 * sizeof(float)));
      glVertexAttribDivisor(5 + column, 1);
    }
    buffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t));
    glBindVertexArray(0);
  }

  FrameConstants _frame;
  unsigned _framebuffer;
  GLuint _program = 0, _instances = 0, _palettes = 0, _paletteTexture = 0;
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
    scene.Clear();
  }
  Screen::Reset();
  RenderSettings::Reset();
}

BENCHMARK(BM_RenderFrame)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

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
