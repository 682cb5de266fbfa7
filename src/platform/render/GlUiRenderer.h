#pragma once
// The OpenGL side of the interface: paints canvases' draw lists over the frame in screen
// space with alpha blending, one call per canvas. Sprites come from the sprite atlas (sliced
// in the shader, see UiMesh), glyphs from the interface font's atlas as a one-channel
// texture; both are uploaded the first time a frame needs them. A GL context must be current
// when it is created and when it draws.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FrameStats.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class GlUiRenderer {
 public:
  // Null when the program does not build on the current context; `error` says why.
  static std::unique_ptr<GlUiRenderer> Create(std::string* error = nullptr);
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // Paints over what the bound framebuffer holds; width and height are its size in pixels.
  FrameStats Draw(const std::vector<UiDrawList>& canvases, int width, int height);

 private:
  struct Impl;
  explicit GlUiRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
