#pragma once
// The GLSL of the program that draws every mesh: per-instance model matrix (attributes 5-8)
// and colour (9), GPU skinning from bone palettes in a texture buffer (uBones, uBoneCount
// matrices per instance), the sun, ambient light and fog. The OpenGL backend builds it, and
// so does the render benchmark's bare baseline, so both shade alike.
namespace engine {

class GlMeshShader {
 public:
  static const char* VertexSource();
  static const char* FragmentSource();
};

}  // namespace engine
