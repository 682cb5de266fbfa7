/*
 * Turns RGBA pixels, given by the caller or read from the current offscreen context, into a PNG
 * file. The target path is touched only after the whole picture has been encoded, and every
 * failure is logged and returned as false.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include "platform/render/EglOffscreenContext.h"
#include "platform/runtime/Log.h"
#include "platform/storage/JsonFile.h"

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
  // The sign tests come first because a negative size would turn into a huge size_t. Widening
  // width before multiplying keeps the product out of int: 1920x1080 needs 8294400 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Screenshot.WritePng: " + std::to_string(rgba.size()) + " bytes do not make a " +
               std::to_string(width) + "x" + std::to_string(height) + " RGBA picture");
    return false;
  }
  // Encoded in memory, then put in place whole: stb does not check its writes, and a full
  // disk would otherwise leave a cut-off picture behind.
  std::string png;
  // Captures nothing, so it converts to the plain function pointer stb takes; the string arrives
  // through context. It appends because stb may deliver the data in several pieces.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
    Log::Error("Screenshot.WritePng: cannot encode " + path);
    return false;
  }
  std::string problem;
  if (!JsonFile::ReplaceContents(path, png, &problem)) {
    Log::Error("Screenshot.WritePng: cannot write " + path + " (" + problem + ")");
    return false;
  }
  return true;
}

}  // namespace engine
