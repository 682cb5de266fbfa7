#include "platform/render/NullRenderBackend.h"

#include "platform/render/Mesh.h"

namespace engine {

void NullRenderBackend::BeginFrame(int width, int height) {
  ++_frames;
  _cameras.clear();
  _batches.clear();
}

FrameStats NullRenderBackend::DrawCamera(const FrameConstants& frame, const RenderQueue& queue) {
  _cameras.push_back(frame);
  _batches.clear();
  for (const DrawBatch& b : queue.Batches())
    if (!b.instances.empty()) _batches.push_back({b.mesh->Name(), static_cast<int>(b.instances.size()), b.blended});
  return queue.Stats(frame);
}

}  // namespace engine
