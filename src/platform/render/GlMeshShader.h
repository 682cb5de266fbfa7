#pragma once
// The GLSL of the program that draws every mesh: per-instance model matrix (attributes 5-8),
// colour (9) and material look (11-13: gradient, shading, texture), per-vertex colour (10),
// GPU skinning from bone palettes in a texture buffer (uBones, uBoneCount matrices per
// instance), the sun with its shadow map, toon or smooth diffuse light with a rim, ambient
// light, textures from one array, and fog. Light is worked out on linear colour and written
// back as sRGB, so shading and fog blend as light does. The shadow pass uses the same vertex
// stage with a fragment stage that writes only depth. The OpenGL backend builds both, and so
// does the render benchmark's bare baseline, so both shade alike.
namespace engine {

class GlMeshShader {
 public:
  static const char* VertexSource();
  static const char* FragmentSource();
  static const char* ShadowFragmentSource();
};

}  // namespace engine
