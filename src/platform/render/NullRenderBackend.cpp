/*
 * Records what a frame was asked to draw instead of drawing it. BeginFrame empties the per-frame
 * lists and the draw calls refill them, while the frame and quad totals keep running.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/render/Mesh.h"

namespace engine {

void NullRenderBackend::BeginFrame(int width, int height) {
  ++_frames;
  _cameras.clear();
  _batches.clear();
  _ui.clear();
}

FrameStats NullRenderBackend::DrawCamera(const FrameConstants& frame, const RenderQueue& queue) {
  _cameras.push_back(frame);
  // Only the last camera's batches are kept, though _cameras gathers every camera of the frame.
  _batches.clear();
  for (const DrawBatch& b : queue.Batches())
    if (!b.instances.empty()) _batches.push_back({b.mesh->Name(), static_cast<int>(b.instances.size()), b.blended});
  return queue.Stats(frame);
}

FrameStats NullRenderBackend::DrawUi(const std::vector<UiDrawList>& canvases) {
  _ui = canvases;
  FrameStats stats;
  stats.canvases = static_cast<int>(canvases.size());
  for (const UiDrawList& list : canvases) {
    if (list.quads.empty()) continue;
    ++stats.drawCalls;
    stats.uiQuads += static_cast<int>(list.quads.size());
  }
  _uiQuads += stats.uiQuads;
  return stats;
}

}  // namespace engine
