#pragma once
// Draws the scene at the engine's render step: every enabled camera, lowest depth first,
// then the scene's enabled canvases over them, lowest sorting order first, through the
// backend it was given. Cameras, the sun and renderers come from the scene's RenderRegistry,
// so a frame costs what it draws, not what the scene holds. Headless runs use the null backend, which only counts, or (a game run with
// nobody looking) wants nothing: then only the interface's layout runs. While a render
// system lives, images take their sprites' sizes from the sprite library.
#include <memory>
#include <vector>

#include "platform/render/FrameStats.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/RenderQueue.h"
#include "platform/runtime/Engine.h"

namespace engine {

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
