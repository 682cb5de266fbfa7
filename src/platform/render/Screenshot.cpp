#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include "platform/render/EglOffscreenContext.h"
#include "platform/runtime/Log.h"

namespace engine {

bool Screenshot::WritePng(const std::string& path) {
  EglOffscreenContext* context = EglOffscreenContext::Current();
  if (!context) {
    Log::Error("Screenshot.WritePng: nothing to read, no offscreen context is current");
    return false;
  }
  return WritePng(path, context->Width(), context->Height(), context->ReadPixels());
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Screenshot.WritePng: " + std::to_string(rgba.size()) + " bytes do not make a " +
               std::to_string(width) + "x" + std::to_string(height) + " RGBA picture");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("Screenshot.WritePng: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
