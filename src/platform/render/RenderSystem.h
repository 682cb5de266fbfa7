#pragma once
// Draws the scene at the engine's render step: every enabled camera, lowest depth first,
// then the scene's enabled canvases over them, lowest sorting order first, through the
// backend it was given. Cameras, the sun and renderers come from the scene's RenderRegistry,
// so a frame costs what it draws, not what the scene holds. Headless runs use the null backend, which only counts, or (a game run with
// nobody looking) wants nothing: then only the interface's layout runs. While a render
// system lives, images take their sprites' sizes from the sprite library.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/FrameStats.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/RenderQueue.h"
#include "platform/runtime/Engine.h"

namespace engine {

class Camera;
class Scene;

class RenderSystem final : public EngineSystem {
 public:
  // A null backend is replaced by the null renderer (logged).
  explicit RenderSystem(std::unique_ptr<IRenderBackend> backend);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void Render() override;
  // Draws one frame of the scene now; what Render() does with the engine's scene.
  FrameStats RenderScene(const Scene& scene);

  // The render system of the running game; null when there is none.
  static RenderSystem* Current();
  // Whether pictures can be drawn (not with the null renderer).
  bool CanDrawPictures() const { return _backend->CanDrawPictures(); }
  // Draws the scene through one camera into a picture of its own (RGBA, 8 bits each, bottom
  // row first, transparent where nothing is drawn when the camera clears to a clear colour):
  // no shadows, no fog. False where nothing can be drawn.
  bool RenderPicture(const Scene& scene, const Camera& camera, int width, int height, std::vector<uint8_t>& rgba);

  const FrameStats& LastFrameStats() const { return _last; }
  IRenderBackend& Backend() { return *_backend; }

 private:
  void LayOutCanvases(const Scene& scene);

  std::unique_ptr<IRenderBackend> _backend;
  RenderQueue _queue;
  std::vector<UiDrawList> _canvases;
  FrameStats _last;
  bool _reportedNoCamera = false;
};

}  // namespace engine
