#include "platform/render/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace engine {
namespace {
int g_systems = 0;
RenderSystem* g_currentRenderSystem = nullptr;
}  // namespace

RenderSystem* RenderSystem::Current() { return g_currentRenderSystem; }

RenderSystem::RenderSystem(std::unique_ptr<IRenderBackend> backend) : _backend(std::move(backend)) {
  if (!_backend) {
    Log::Error("RenderSystem: no backend given, drawing nothing (null renderer)");
    _backend = std::make_unique<NullRenderBackend>();
  }
  // Images lay out with the sizes of the sprites drawn on them, headless or not.
  if (g_systems++ == 0) Image::SetSpriteSizeLookup(&SpriteLibrary::Size);
  g_currentRenderSystem = this;
}

RenderSystem::~RenderSystem() {
  if (--g_systems == 0) Image::SetSpriteSizeLookup(nullptr);
  if (g_currentRenderSystem == this) {
    g_currentRenderSystem = nullptr;
    // What it drew for the interface goes with it.
    SpriteLibrary::SetPictures({});
  }
}

bool RenderSystem::RenderPicture(const Scene& scene, const Camera& camera, int width, int height,
                                 std::vector<uint8_t>& rgba) {
  if (!_backend->CanDrawPictures() || width <= 0 || height <= 0) return false;
  FrameConstants constants = FrameConstants::For(camera, Light::Find(scene));
  constants.width = width;
  constants.height = height;
  // The picture's own shape, not the screen's.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float nearPlane = camera.NearClipPlane(), farPlane = camera.FarClipPlane();
  if (camera.Orthographic()) {
    const float size = camera.OrthographicSize();
    constants.projection = glm::ortho(-size * aspect, size * aspect, -size, size, nearPlane, farPlane);
  } else {
    constants.projection = glm::perspective(glm::radians(camera.FieldOfView()), aspect, nearPlane, farPlane);
  }
  constants.viewProjection = constants.projection * constants.view;
  constants.shadowMode = ShadowMode::None;
  constants.fog = false;
  constants.antiAliasing = 1;
  _queue.Build(scene, constants);
  const bool drawn = _backend->DrawPicture(constants, _queue, rgba);
  _queue.Clear();
  return drawn;
}

void RenderSystem::Render() {
  Engine* engine = Engine::Current();
  Scene* scene = engine && engine->GetScene() ? engine->GetScene() : Scene::Active();
  if (scene) RenderScene(*scene);
}

FrameStats RenderSystem::RenderScene(const Scene& scene) {
  FrameStats frame;
  _backend->BeginFrame(Screen::Width(), Screen::Height());
  if (!_backend->WantsFrames()) {
    LayOutCanvases(scene);
    _backend->EndFrame();
    _last = frame;
    return frame;
  }
  const std::vector<Camera*> cameras = Camera::AllCameras(scene);
  // A scene with nothing to draw yet (start-up, loading) needs no camera; renderers that
  // nobody can see are worth one line.
  const RenderRegistry* registry = RenderRegistry::Of(scene);
  if (cameras.empty() && !_reportedNoCamera && registry && registry->HasRenderers()) {
    _reportedNoCamera = true;
    Log::Warning("RenderSystem: the scene has renderers but no enabled camera, nothing is drawn");
  }
  const Light* light = Light::Find(scene);
  if (cameras.empty()) _backend->ClearScreen(Color::Black());
  for (const Camera* camera : cameras) {
    const FrameConstants constants = FrameConstants::For(*camera, light);
    _queue.Build(scene, constants);
    frame += _backend->DrawCamera(constants, _queue);
  }
  // The interface goes over every camera.
  _canvases.clear();
  for (Canvas* canvas : Canvas::ActiveCanvases())
    if (canvas->gameObject() && canvas->gameObject()->GetScene() == &scene) _canvases.push_back(canvas->BuildDrawList());
  frame += _backend->DrawUi(_canvases);
  _backend->EndFrame();
  _last = frame;
  return frame;
}

// What BuildDrawList would have laid out, in the same order, so rectangles read the same
// whether or not anything is drawn.
void RenderSystem::LayOutCanvases(const Scene& scene) {
  for (Canvas* canvas : Canvas::ActiveCanvases())
    if (canvas->gameObject() && canvas->gameObject()->GetScene() == &scene) canvas->UpdateLayout();
}

}  // namespace engine
