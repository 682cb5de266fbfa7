#pragma once
// Saves what the renderer drew as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
 public:
  // Reads back the current offscreen context's framebuffer; false (logged) when there is no
  // context or the file cannot be written.
  static bool WritePng(const std::string& path);
  // Pixels RGBA, 8 bits each, top row first.
  static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
