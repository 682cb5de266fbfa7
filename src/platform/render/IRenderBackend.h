#pragma once
// Where a frame goes: the GPU (GlRenderBackend) or nowhere (NullRenderBackend, headless).
// The render system hands a backend one camera at a time.
#include "platform/render/FrameConstants.h"
#include "platform/render/FrameStats.h"
#include "platform/render/RenderQueue.h"

namespace engine {

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  virtual const char* Name() const = 0;
  virtual void BeginFrame(int width, int height) {}
  // Clears as the camera says and draws its queue; returns the calls made.
  virtual FrameStats DrawCamera(const FrameConstants& frame, const RenderQueue& queue) = 0;
  virtual void EndFrame() {}
};

}  // namespace engine
