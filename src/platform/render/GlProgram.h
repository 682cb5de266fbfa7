#pragma once
// Builds the GPU programs of the OpenGL renderer from GLSL source. A GL context must be
// current.
#include <string>

namespace engine {

class GlProgram {
 public:
  // The linked program's GL name, or 0 with the compiler's or linker's message in `error`.
  static unsigned Link(const char* vertexSource, const char* fragmentSource, std::string& error);
};

}  // namespace engine
