/*
 * Builds small UI draw lists by hand, turns them into vertices and indices with UiMesh, and
 * compares the result with SpriteLibrary's shared atlas. The sprite tests check that atlas first:
 * placement, opacity and padding, read straight from its bytes. The mesh tests then rely on it
 * when they expect a quad's texture name to become a drawing mode, an atlas rectangle and border
 * widths. Quads come from one helper with a fixed corner order, so the vertex numbers in the
 * expectations depend on it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/render/SpriteLibrary.h"
#include "platform/render/UiMesh.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Font.h"

using namespace engine;

namespace {

// Corners run (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin). Vertex 2 therefore carries
// both the far corner and uvMax, which is why the tests below look at it; changing this order
// breaks their indices.
UiQuad Rectangle(Rect r, const std::string& texture, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1},
                 UiQuadKind kind = UiQuadKind::Image) {
  UiQuad q;
  q.kind = kind;
  q.texture = texture;
  q.vertices[0] = {{r.xMin(), r.yMin()}, {uvMin.x, uvMin.y}};
  q.vertices[1] = {{r.xMin(), r.yMax()}, {uvMin.x, uvMax.y}};
  q.vertices[2] = {{r.xMax(), r.yMax()}, {uvMax.x, uvMax.y}};
  q.vertices[3] = {{r.xMax(), r.yMin()}, {uvMax.x, uvMin.y}};
  return q;
}

// Four bytes per pixel, rows stored one after another, with alpha at offset 3. There is no range
// check, so callers must stay inside the atlas.
const uint8_t* AtlasPixel(int x, int y) {
  return &SpriteLibrary::AtlasPixels()[(static_cast<size_t>(y) * SpriteLibrary::AtlasWidth() + x) * 4];
}

// The atlas pixel at sprite pixel (x, y) of a sprite.
const uint8_t* SpritePixel(const Sprite& s, int x, int y) {
  // The stored coordinates are fractions of the atlas, so multiplying back may give 63.999 for 64;
  // rounding avoids landing one pixel short. x and y may lie outside the sprite, which is how the
  // padding is read.
  return AtlasPixel(static_cast<int>(std::lround(s.uvMin.x * SpriteLibrary::AtlasWidth())) + x,
                    static_cast<int>(std::lround(s.uvMin.y * SpriteLibrary::AtlasHeight())) + y);
}

TEST(SpriteLibraryTest, EverySpriteHasItsOwnPlaceInTheAtlasAndSomethingToShow) {
  const std::vector<std::string> names = SpriteLibrary::Names();
  for (const char* expected : {"rounded", "circle", "gradient", "button", "pill", "star", "heart", "white"})
    EXPECT_NE(SpriteLibrary::Find(expected), nullptr) << expected;
  ASSERT_EQ(SpriteLibrary::AtlasPixels().size(),
            static_cast<size_t>(SpriteLibrary::AtlasWidth()) * SpriteLibrary::AtlasHeight() * 4);

  // Holds the sprites already checked, so each new one is compared with its predecessors and every
  // pair is tested once.
  std::vector<std::pair<std::string, Rect>> placed;
  for (const std::string& name : names) {
    const Sprite& s = *SpriteLibrary::Find(name);
    EXPECT_EQ(SpriteLibrary::Size(name), s.Size());
    const Rect r(s.uvMin.x * SpriteLibrary::AtlasWidth(), s.uvMin.y * SpriteLibrary::AtlasHeight(),
                 (s.uvMax.x - s.uvMin.x) * SpriteLibrary::AtlasWidth(), (s.uvMax.y - s.uvMin.y) * SpriteLibrary::AtlasHeight());
    EXPECT_NEAR(r.width, s.width, 1e-3) << name;
    EXPECT_NEAR(r.height, s.height, 1e-3) << name;
    EXPECT_GE(r.xMin(), 0.f);
    EXPECT_LE(r.xMax(), SpriteLibrary::AtlasWidth());
    EXPECT_LE(r.yMax(), SpriteLibrary::AtlasHeight());
    // The comparisons are strict, so rectangles that merely share an edge do not count as
    // overlapping.
    for (const auto& [other, o] : placed)
      EXPECT_FALSE(r.xMin() < o.xMax() && o.xMin() < r.xMax() && r.yMin() < o.yMax() && o.yMin() < r.yMax())
          << name << " overlaps " << other;
    placed.emplace_back(name, r);
    int visible = 0;
    // Counts pixels with alpha above 32. More than a twentieth of the area must pass: a 128 by 128
    // sprite needs at least 820 of its 16384.
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) visible += SpritePixel(s, x, y)[3] > 32 ? 1 : 0;
    EXPECT_GT(visible, s.width * s.height / 20) << name << " shows next to nothing";
    // Opposite borders must fit inside the sprite together, or no middle would be left to stretch.
    EXPECT_LE(s.border.x + s.border.z, s.width) << name;
    EXPECT_LE(s.border.y + s.border.w, s.height) << name;
  }
  EXPECT_EQ(SpriteLibrary::Find("no-such-sprite"), nullptr);
  EXPECT_EQ(SpriteLibrary::Size("no-such-sprite"), Vector2(0.f));
}

TEST(SpriteLibraryTest, RoundedCornersAreClearAndTheEdgesRepeatIntoThePadding) {
  const Sprite& rounded = *SpriteLibrary::Find("rounded");
  EXPECT_EQ(SpritePixel(rounded, 0, 0)[3], 0) << "the corner is cut round";
  EXPECT_EQ(SpritePixel(rounded, rounded.width / 2, rounded.height / 2)[3], 255);
  EXPECT_EQ(SpritePixel(rounded, rounded.width / 2, 3)[3], 255) << "the straight edge reaches the bottom";
  // The opaque white square repeats its edge outwards, so filtering at its edge stays white.
  const Sprite& white = *SpriteLibrary::Find("white");
  EXPECT_EQ(SpritePixel(white, -1, -1)[3], 255);
  // Reads the third column past the right edge, so the padding must be at least three pixels wide
  // there.
  EXPECT_EQ(SpritePixel(white, white.width + 2, 3)[0], 255);
}

TEST(UiMeshTest, SpritesCarryTheirAtlasPlaceAndBordersInScreenPixels) {
  const Sprite& rounded = *SpriteLibrary::Find("rounded");  // borders of 44 on a 128 sprite
  // The last two fields are expected results: the full size the vertex should carry and the width
  // of all four borders, both after scaling.
  struct Case {
    const char* name;
    Rect rect;
    Vector2 uvMax;
    float scale;
    Vector2 size;
    float border;
  } cases[] = {
      {"wide button", {10, 10, 400, 100}, {1, 1}, 1.f, {400, 100}, 44.f},
      {"on a half-size screen", {10, 10, 400, 100}, {1, 1}, 0.5f, {400, 100}, 22.f},
      {"too low for both borders: all four shrink alike", {0, 0, 400, 44}, {1, 1}, 1.f, {400, 44}, 22.f},
      {"a bar filled a quarter keeps the whole bar's size", {0, 0, 100, 100}, {0.25f, 1}, 1.f, {400, 100}, 44.f},
  };
  // The scaled border is 44 * 0.5 = 22 in the second case. In the third, two borders of 44 need 88
  // but the height is 44, so all are multiplied by 44 / 88 and become 22. In the fourth, a width
  // of 100 showing 0.25 of the sprite stands for 100 / 0.25 = 400.
  for (const Case& c : cases) {
    UiDrawList list;
    list.scaleFactor = c.scale;
    list.quads.push_back(Rectangle(c.rect, "rounded", {0, 0}, c.uvMax));
    UiMesh mesh;
    mesh.Append(list);
    ASSERT_EQ(mesh.Vertices().size(), 4u) << c.name;
    const UiMeshVertex& v = mesh.Vertices()[2];
    EXPECT_EQ(v.mode, UiMesh::Sprite) << c.name;
    EXPECT_NEAR(v.size.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(v.size.y, c.size.y, 1e-3f) << c.name;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(v.border[k], c.border, 1e-3f) << c.name << " border " << k;
    // The inner border is a share of the sprite, not of the screen, so it stays 0.34375 in every
    // case, even where the screen border shrinks.
    EXPECT_NEAR(v.inner.x, 44.f / 128.f, 1e-5f);
    EXPECT_EQ(v.atlas, Vector4(rounded.uvMin.x, rounded.uvMin.y, rounded.uvMax.x, rounded.uvMax.y));
    EXPECT_EQ(v.uv, c.uvMax);
    EXPECT_EQ(v.position, Vector2(c.rect.xMax(), c.rect.yMax()));
  }
}

TEST(UiMeshTest, QuadsKeepTheirOrderAsTwoTrianglesEach) {
  UiDrawList list;
  list.quads.push_back(Rectangle({0, 0, 10, 10}, ""));
  list.quads.push_back(Rectangle({5, 5, 10, 10}, "circle"));
  list.quads.back().color = Color(1, 0, 0, 0.5f);
  UiMesh mesh;
  mesh.Append(list);
  // The second append adds to the first instead of replacing it: its indices start at 8, after the
  // eight vertices already there.
  mesh.Append(list);
  EXPECT_EQ(mesh.QuadCount(), 4);
  EXPECT_EQ(mesh.Indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11, 12, 13, 14,
                                                   12, 14, 15}));
  EXPECT_EQ(mesh.Vertices()[0].mode, UiMesh::Plain);
  EXPECT_EQ(mesh.Vertices()[4].mode, UiMesh::Sprite);
  // Vertex 5 belongs to the second quad, which owns vertices 4 to 7; its half alpha must not come
  // from the first quad.
  EXPECT_EQ(mesh.Vertices()[5].color.a, 0.5f);
  mesh.Clear();
  EXPECT_EQ(mesh.QuadCount(), 0);
  EXPECT_TRUE(mesh.Indices().empty());
}

TEST(UiMeshTest, UnknownSpritesAndForeignFontsDrawPlainAndAreToldOnce) {
  LogCapture log;
  UiDrawList list;
  list.quads.push_back(Rectangle({0, 0, 10, 10}, "ui/never-drawn"));
  list.quads.push_back(Rectangle({0, 0, 10, 10}, "ui/never-drawn"));
  // A glyph quad whose texture is not the interface font's atlas falls back to plain drawing, as
  // does the next one with no texture name at all.
  list.quads.push_back(Rectangle({0, 0, 4, 6}, "ui/font/elsewhere.ttf", {0, 0}, {0.1f, 0.1f}, UiQuadKind::Glyph));
  list.quads.push_back(Rectangle({0, 0, 4, 6}, "", {0, 0}, {0.1f, 0.1f}, UiQuadKind::Glyph));
  UiMesh mesh;
  mesh.Append(list);
  mesh.Append(list);
  for (const UiMeshVertex& v : mesh.Vertices()) EXPECT_EQ(v.mode, UiMesh::Plain);
  EXPECT_FALSE(mesh.UsesFont());
  // Four quads asked for this name, two in each append, yet one line is logged, so the record of
  // reported names has to outlive a single Append.
  EXPECT_EQ(log.Count("no sprite named 'ui/never-drawn'"), 1);
  EXPECT_EQ(log.Count("elsewhere.ttf"), 1);
}

TEST(UiMeshTest, GlyphsOfTheInterfaceFontSampleItsAtlas) {
  const Font& font = Font::Default();
  if (!font.Loaded()) GTEST_SKIP() << "the interface font is not installed: " << font.Path();
  UiDrawList list;
  list.quads.push_back(Rectangle({0, 0, 4, 6}, font.AtlasName(), {0.25f, 0.5f}, {0.3f, 0.55f}, UiQuadKind::Glyph));
  UiMesh mesh;
  mesh.Append(list);
  EXPECT_TRUE(mesh.UsesFont());
  EXPECT_EQ(mesh.Vertices()[0].mode, UiMesh::Glyph);
  EXPECT_EQ(mesh.Vertices()[2].uv, Vector2(0.3f, 0.55f)) << "glyph coordinates go to the atlas as they are";
}

}  // namespace
