#pragma once
// Where a frame goes: the GPU (GlRenderBackend) or nowhere (NullRenderBackend, headless).
// The render system hands a backend one camera at a time, then the interface.
#include <cstdint>
#include <vector>

#include "platform/render/FrameConstants.h"
#include "platform/render/FrameStats.h"
#include "platform/render/RenderQueue.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  virtual const char* Name() const = 0;
  // False for a backend that looks at nothing it is handed: the render system then builds
  // no queues or draw lists for it (the interface is still laid out, for touches and for
  // game code reading rectangles).
  virtual bool WantsFrames() const { return true; }
  virtual void BeginFrame(int width, int height) {}
  // Clears as the camera says and draws its queue; returns the calls made.
  virtual FrameStats DrawCamera(const FrameConstants& frame, const RenderQueue& queue) = 0;
  // A frame no camera drew starts from this colour (the interface alone shows on it).
  virtual void ClearScreen(const Color& color) {}
  // Paints the interface over the frame, in screen space: the canvases in the order given
  // (lowest sorting order first), each one call when it has quads.
  virtual FrameStats DrawUi(const std::vector<UiDrawList>& canvases) = 0;
  virtual void EndFrame() {}
  // Draws one camera's queue into a picture of the frame's width and height instead of the
  // frame (RGBA, 8 bits each, bottom row first), for pictures made at start-up. False where
  // nothing is drawn (the null renderer), so callers can skip the work.
  virtual bool CanDrawPictures() const { return false; }
  virtual bool DrawPicture(const FrameConstants& frame, const RenderQueue& queue, std::vector<uint8_t>& rgba) {
    return false;
  }
};

}  // namespace engine
