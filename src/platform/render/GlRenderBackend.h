#pragma once
// Draws with OpenGL 3.3 core into a framebuffer object (0 for a window's own). One shader
// program does every mesh (see GlMeshShader): per-instance colour and material look, GPU
// skinning from bone palettes kept in a texture buffer, so a batch of skinned runners is one
// instanced call like any other. With map shadows every lit batch is drawn once more into
// the sun's depth map first. With anti-aliasing (QualitySettings) the frame is drawn
// multisampled and resolved at its end. The sky gradient and debug lines have small programs
// of their own; the interface is painted over it all by a GlUiRenderer. A GL context must be
// current when it is created and when it draws.
#include <memory>
#include <string>

#include "platform/render/IRenderBackend.h"

namespace engine {

class GlRenderBackend final : public IRenderBackend {
 public:
  // Null when the shaders do not build on the current context; `error` says why.
  static std::unique_ptr<GlRenderBackend> Create(unsigned framebuffer, std::string* error = nullptr);
  ~GlRenderBackend() override;

  const char* Name() const override { return "opengl"; }
  void SetFramebuffer(unsigned framebuffer);
  void BeginFrame(int width, int height) override;
  FrameStats DrawCamera(const FrameConstants& frame, const RenderQueue& queue) override;
  void ClearScreen(const Color& color) override;
  FrameStats DrawUi(const std::vector<UiDrawList>& canvases) override;
  void EndFrame() override;
  bool CanDrawPictures() const override { return true; }
  bool DrawPicture(const FrameConstants& frame, const RenderQueue& queue, std::vector<uint8_t>& rgba) override;

 private:
  struct Impl;
  explicit GlRenderBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
