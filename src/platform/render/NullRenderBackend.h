#pragma once
// The headless backend: draws nothing, but counts the calls, instances and triangles the GPU
// backend would make and keeps what it was given last, so tests can check batching.
#include <string>
#include <vector>

#include "platform/render/IRenderBackend.h"

namespace engine {

class NullRenderBackend final : public IRenderBackend {
 public:
  struct BatchRecord {
    std::string mesh;
    int instances = 0;
    bool blended = false;
  };

  const char* Name() const override { return "null"; }
  void BeginFrame(int width, int height) override;
  FrameStats DrawCamera(const FrameConstants& frame, const RenderQueue& queue) override;

  // The cameras of the last frame, in the order they were drawn.
  const std::vector<FrameConstants>& Cameras() const { return _cameras; }
  // The batches of the last camera drawn.
  const std::vector<BatchRecord>& LastBatches() const { return _batches; }
  int FramesBegun() const { return _frames; }

 private:
  std::vector<FrameConstants> _cameras;
  std::vector<BatchRecord> _batches;
  int _frames = 0;
};

}  // namespace engine
