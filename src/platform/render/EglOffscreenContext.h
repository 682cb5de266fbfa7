#pragma once
// An OpenGL 3.3 core context with no window and no X server: EGL on Mesa's surfaceless
// platform (software rendering where there is no GPU), drawing into a framebuffer object of
// the screen's size. Tools, tests and headless captures render through it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class EglOffscreenContext {
 public:
  // Null when EGL or the driver cannot give such a context; `error` then says why.
  static std::unique_ptr<EglOffscreenContext> Create(int width, int height, std::string* error = nullptr);
  // The context made current last (null when none lives).
  static EglOffscreenContext* Current();

  ~EglOffscreenContext();
  EglOffscreenContext(const EglOffscreenContext&) = delete;
  EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

  bool MakeCurrent();
  // Reallocates the framebuffer; sizes that are not positive are refused (logged).
  bool Resize(int width, int height);
  int Width() const;
  int Height() const;
  // The GL name of the framebuffer object to draw into.
  unsigned Framebuffer() const;
  // What the driver calls itself ("llvmpipe ..." for software rendering).
  std::string RendererName() const;
  // The framebuffer's pixels, RGBA with 8 bits each, top row first.
  std::vector<uint8_t> ReadPixels();

 private:
  struct Impl;
  explicit EglOffscreenContext(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
