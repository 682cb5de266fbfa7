/*
 * Turns each canvas's quads into one indexed triangle mesh and blends it over the bound
 * framebuffer in list order, so later canvases cover earlier ones. One program handles plain
 * colour, sliced sprites and glyphs, picked per vertex by a mode number. Creation builds the
 * program and records the vertex layout once; drawing then refills the same two buffers for every
 * canvas that has quads. The sprite and glyph textures are kept between frames and filled again
 * only when the atlas version or font atlas name changes.
 */
#include "platform/render/GlUiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/GlProgram.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/UiMesh.h"
#include "platform/ui/Font.h"

namespace engine {
namespace {

// Positions are in pixels: on a 1920-wide screen x = 960 gives 0 and x = 1920 gives 1, while y = 0
// is the bottom edge. In the fragment shader, Slice maps a place in the quad to a place in the
// sprite. With size 100, borders of 10 and inner parts of 0.25, pixel 5 gives 5 / 10 * 0.25 =
// 0.125 and pixel 50 gives 0.25 + 40 / 80 * 0.5 = 0.5.
const char* UiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in vec4 aAtlas;
layout(location = 5) in vec4 aBorder;
layout(location = 6) in vec4 aInner;
layout(location = 7) in vec2 aSize;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
flat out vec4 vAtlas;
flat out vec4 vBorder;
flat out vec4 vInner;
flat out vec2 vSize;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = int(aMode + 0.5);
  vAtlas = aAtlas;
  vBorder = aBorder;
  vInner = aInner;
  vSize = aSize;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sliced sprites: within a border the sprite is drawn at its own scale, the middle stretches.
const char* UiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
flat in vec4 vAtlas;
flat in vec4 vBorder;
flat in vec4 vInner;
flat in vec2 vSize;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
out vec4 fragColor;
float Slice(float uv, float size, float lo, float hi, float innerLo, float innerHi) {
  float p = uv * size;
  if (lo > 0.0 && p < lo) return p / lo * innerLo;
  if (hi > 0.0 && p > size - hi) return 1.0 - (size - p) / hi * innerHi;
  float middle = size - lo - hi;
  return middle > 0.0 ? innerLo + (p - lo) / middle * (1.0 - innerLo - innerHi) : innerLo;
}
void main() {
  if (vMode == 1) {
    vec2 t = vec2(Slice(vUv.x, vSize.x, vBorder.x, vBorder.z, vInner.x, vInner.z),
                  Slice(vUv.y, vSize.y, vBorder.y, vBorder.w, vInner.y, vInner.w));
    fragColor = vColor * texture(uSprites, mix(vAtlas.xy, vAtlas.zw, clamp(t, 0.0, 1.0)));
  } else if (vMode == 2) {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
  } else {
    fragColor = vColor;
  }
}
)";

// The attribute sizes add up to 2 + 2 + 4 + 1 + 4 + 4 + 4 + 2 = 23. A new field must be added to
// the shader inputs and the attribute table as well.
static_assert(sizeof(UiMeshVertex) == 23 * sizeof(float), "the vertex layout below reads 23 packed floats");

// Leaves the new texture bound to the active unit. The minifying filter reads mipmaps, so the
// texture is incomplete until its smaller levels exist.
GLuint MakeTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

// Owns the GL objects. Names start at 0, which the delete calls ignore, so a partly built Impl can
// be destroyed; with real names the context must still be current.
struct GlUiRenderer::Impl {
  GLuint program = 0, vao = 0, vertices = 0, indices = 0;
  GLuint sprites = 0, glyphs = 0;
  GLint screen = -1;
  std::string glyphAtlas;  // the font atlas now in `glyphs`
  int spritesVersion = 0;  // the sprite atlas now in `sprites`
  UiMesh mesh;

  ~Impl() {
    GLuint textures[] = {sprites, glyphs};
    glDeleteTextures(2, textures);
    GLuint buffers[] = {vertices, indices};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
  }

  // Binds on whichever unit is active, so the caller picks the unit first. The early return binds
  // nothing, which is why Draw binds the texture again afterwards.
  void UploadSprites() {
    if (sprites && spritesVersion == SpriteLibrary::AtlasVersion()) return;
    if (!sprites) sprites = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, sprites);
    spritesVersion = SpriteLibrary::AtlasVersion();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteLibrary::AtlasWidth(), SpriteLibrary::AtlasHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, SpriteLibrary::AtlasPixels().data());
    // The atlas repeats edge pixels 4 deep around each sprite: two smaller levels stay clean.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
    // Must follow both the pixel upload and the level limit: it builds levels from the new pixels
    // and stops at the limit. At level 2 one texel spans 4 pixels, the depth of the repeated edge.
    glGenerateMipmap(GL_TEXTURE_2D);
  }

  void UploadGlyphs() {
    const Font& font = Font::Default();
    if (glyphs && glyphAtlas == font.AtlasName()) return;
    if (!glyphs) glyphs = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, glyphs);
    // Rows are one byte per pixel with no padding. Under the default alignment of 4, a 510-pixel
    // row would be read as 512 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasWidth(), font.AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.AtlasPixels().data());
    // Glyphs sit one pixel apart in the font atlas: one smaller level keeps them apart.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
    glGenerateMipmap(GL_TEXTURE_2D);
    glyphAtlas = font.AtlasName();
  }
};

GlUiRenderer::GlUiRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
GlUiRenderer::~GlUiRenderer() = default;

std::unique_ptr<GlUiRenderer> GlUiRenderer::Create(std::string* error) {
  std::string why;
  auto impl = std::make_unique<Impl>();
  impl->program = GlProgram::Link(UiVertexShader, UiFragmentShader, why);
  if (!impl->program) {
    if (error) *error = why;
    return nullptr;
  }
  impl->screen = glGetUniformLocation(impl->program, "uScreen");
  glUseProgram(impl->program);
  // Uniforms go to the program in use, hence glUseProgram first. The units match those Draw
  // activates, and the program remembers them.
  glUniform1i(glGetUniformLocation(impl->program, "uSprites"), 0);
  glUniform1i(glGetUniformLocation(impl->program, "uGlyphs"), 1);

  glGenVertexArrays(1, &impl->vao);
  glGenBuffers(1, &impl->vertices);
  glGenBuffers(1, &impl->indices);
  glBindVertexArray(impl->vao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->vertices);
  // The vertex array object remembers this index buffer binding, so Draw need only bind the
  // object.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->indices);
  const GLsizei stride = sizeof(UiMeshVertex);
  struct Attribute {
    GLint size;
    size_t offset;
  } attributes[] = {
      {2, offsetof(UiMeshVertex, position)}, {2, offsetof(UiMeshVertex, uv)},     {4, offsetof(UiMeshVertex, color)},
      {1, offsetof(UiMeshVertex, mode)},     {4, offsetof(UiMeshVertex, atlas)},  {4, offsetof(UiMeshVertex, border)},
      {4, offsetof(UiMeshVertex, inner)},    {2, offsetof(UiMeshVertex, size)},
  };
  // The index is the shader's layout location, so the table must keep the order of the shader
  // inputs.
  for (GLuint i = 0; i < sizeof attributes / sizeof attributes[0]; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(attributes[i].offset));
  }
  glBindVertexArray(0);
  return std::unique_ptr<GlUiRenderer>(new GlUiRenderer(std::move(impl)));
}

// GL state is set up at the first canvas with quads; if there is none, no GL call is made, though
// the canvas count still includes the empty ones.
FrameStats GlUiRenderer::Draw(const std::vector<UiDrawList>& canvases, int width, int height) {
  Impl& s = *_impl;
  FrameStats stats;
  stats.canvases = static_cast<int>(canvases.size());
  bool ready = false;
  for (const UiDrawList& list : canvases) {
    if (list.quads.empty()) continue;
    s.mesh.Clear();
    s.mesh.Append(list);
    if (!ready) {
      ready = true;
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      // The picture stays opaque where the interface is translucent.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glUseProgram(s.program);
      glUniform2f(s.screen, static_cast<float>(width), static_cast<float>(height));
      glActiveTexture(GL_TEXTURE0);
      s.UploadSprites();
      glBindTexture(GL_TEXTURE_2D, s.sprites);
      glBindVertexArray(s.vao);
    }
    // Glyphs live on unit 1. Unit 0 is made active again so that later code finds the same active
    // unit whether or not a canvas has text.
    if (s.mesh.UsesFont()) {
      glActiveTexture(GL_TEXTURE1);
      s.UploadGlyphs();
      glBindTexture(GL_TEXTURE_2D, s.glyphs);
      glActiveTexture(GL_TEXTURE0);
    }
    const auto& vertices = s.mesh.Vertices();
    const auto& indices = s.mesh.Indices();
    // Unlike the index buffer, this binding is not part of the vertex array object. Both uploads
    // replace the whole storage, so canvases may differ in size.
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiMeshVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.uiQuads += s.mesh.QuadCount();
  }
  // Depth writes are turned back on because a depth clear obeys the mask too. Blending stays on,
  // and depth testing and culling stay off, for whatever draws next.
  if (ready) {
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
  }
  return stats;
}

}  // namespace engine
