// Icons from recipes in the content folder: painted into the atlas with the same shapes as the
// built-in sprites, shaded by region, and a broken recipe is one line naming its file and a
// plain disc in its place.
#include "platform/render/SpriteRecipe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../resources/TestContent.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Log.h"

using namespace engine;
using resources_test::TestContent;

namespace {

// Sprite pixel (x, y) of a sprite, from the atlas.
const uint8_t* Pixel(const Sprite& s, int x, int y) {
  // The sprite's corner is stored as a fraction of the atlas, so multiplying by the atlas size
  // gives its pixel. The product is rounded because a float can land just under the whole number,
  // and a plain cast would then pick the neighbouring pixel.
  const int ax = static_cast<int>(std::lround(s.uvMin.x * SpriteLibrary::AtlasWidth())) + x;
  const int ay = static_cast<int>(std::lround(s.uvMin.y * SpriteLibrary::AtlasHeight())) + y;
  // Pixels are four bytes each, stored row by row. In an atlas 1000 wide, pixel (2, 3) would start
  // at byte (3 * 1000 + 2) * 4 = 12008.
  return &SpriteLibrary::AtlasPixels()[(static_cast<size_t>(ay) * SpriteLibrary::AtlasWidth() + ax) * 4];
}

// Every pixel of two sprites, padding included, is the same.
void ExpectSamePixels(const Sprite& a, const Sprite& b) {
  // A failed size check returns from this helper only; the calling test carries on. It keeps the
  // loop from comparing areas of different shape.
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  // Differences are counted and reported once, since a check per byte could print thousands of
  // failures for one wrong shape.
  int differ = 0;
  // The loop runs 4 pixels past each edge, which is the padding. A 128 by 128 sprite is compared
  // over 136 by 136 pixels, or 73984 bytes.
  for (int y = -4; y < a.height + 4; ++y)
    for (int x = -4; x < a.width + 4; ++x)
      for (int k = 0; k < 4; ++k) differ += Pixel(a, x, y)[k] != Pixel(b, x, y)[k] ? 1 : 0;
  EXPECT_EQ(differ, 0) << a.name << " against " << b.name;
}

// Pairs a built-in sprite's name with a recipe meant to draw the same shape.
struct SameAsCase {
  const char* builtIn;
  const char* recipe;
};

class IconRecipeTest : public ::testing::TestWithParam<SameAsCase> {
 protected:
  TestContent content;
};

// A recipe that spells out a built-in sprite's shape paints the very same pixels.
TEST_P(IconRecipeTest, PaintsWhatTheBuiltInShapesPaint) {
  // The file has to be in the content folder before the library is first asked for the name.
  content.Write("Sprites/copy.json", GetParam().recipe);
  LogCapture log;
  const Sprite* copy = SpriteLibrary::Find("copy");
  ASSERT_NE(copy, nullptr);
  // An empty log matters here because a recipe that fails still yields a sprite, the plain disc,
  // and for the "circle" case that disc would match.
  EXPECT_EQ(log.Text(), "");
  ExpectSamePixels(*copy, *SpriteLibrary::Find(GetParam().builtIn));
}

// Each recipe repeats the geometry of its built-in sprite, so changing a built-in shape means
// changing its recipe here as well. The lambda names each test after the sprite, which makes a
// failure easy to trace.
INSTANTIATE_TEST_SUITE_P(
    Recipes, IconRecipeTest,
    ::testing::Values(
        SameAsCase{"circle", R"({ "size": [128, 128], "shape": { "circle": [64, 64], "radius": 63 } })"},
        SameAsCase{"ring", R"({ "size": [128, 128], "shape": { "ring": { "circle": [64, 64], "radius": 63 }, "width": 10 } })"},
        SameAsCase{"cross", R"({ "size": [128, 128], "shape": { "union": [
            { "segment": [26, 26, 102, 102], "radius": 10 }, { "segment": [26, 102, 102, 26], "radius": 10 } ] } })"},
        SameAsCase{"play", R"({ "size": [128, 128], "shape": { "polygon": [[30, 14], [114, 64], [30, 114]] } })"},
        SameAsCase{"rounded", R"({ "size": [128, 128], "border": [44, 44, 44, 44],
            "shape": { "box": [1, 1, 127, 127], "radius": 40 } })"}),
    [](const auto& info) { return std::string(info.param.builtIn); });

class SpriteRecipeTest : public ::testing::Test {
 protected:
  TestContent content;
};

// One recipe exercises the border, a cut-out, a grey base level and two overlapping regions. Each
// pixel probed below lies well inside one area, away from edges where smoothing could change its
// value.
TEST_F(SpriteRecipeTest, RegionsShadeGreyLevelsCutsAndTheBorderSlices) {
  content.Write("Sprites/badge.json", R"({
    "size": [64, 32], "border": [4, 5, 6, 7],
    "shape": { "subtract": [ { "box": [0, 0, 64, 32] }, { "circle": [8, 8], "radius": 4 } ] },
    "level": 0.5,
    "shading": [
      { "inside": { "box": [0, 16, 64, 32] }, "level": 1 },
      { "inside": { "circle": [48, 24], "radius": 4 }, "level": 0 }
    ] })");
  const Sprite* badge = SpriteLibrary::Find("badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->Size(), Vector2(64, 32));
  EXPECT_EQ(badge->border, Vector4(4, 5, 6, 7));
  // Row 5 is below the region that starts at 16, so the base level applies: 0.5 * 255 = 127.5,
  // stored as 128.
  EXPECT_EQ(Pixel(*badge, 30, 5)[0], 128) << "the lower half keeps the sprite's level";
  // The level changes only the colour; alpha comes from the shape and is full inside it.
  EXPECT_EQ(Pixel(*badge, 30, 5)[3], 255);
  EXPECT_EQ(Pixel(*badge, 8, 8)[3], 0) << "the hole is cut out";
  EXPECT_EQ(Pixel(*badge, 10, 25)[0], 255) << "the upper half is painted over";
  // This point is the centre of the small circle and also lies inside the upper box. Regions apply
  // in list order, so the circle's 0 replaces the box's 1.
  EXPECT_EQ(Pixel(*badge, 48, 24)[0], 0) << "and a later region over that";
}

TEST_F(SpriteRecipeTest, EachContentFolderPaintsItsOwnIcons) {
  content.Write("Sprites/dot.json", R"({ "size": [16, 16], "shape": { "circle": [8, 8], "radius": 7 } })");
  ASSERT_NE(SpriteLibrary::Find("dot"), nullptr);
  // Read after the first lookup, so painting the dot is already included and any later change
  // comes from switching folders.
  const int version = SpriteLibrary::AtlasVersion();
  {
    // A second content folder takes over for this scope only. When it ends the first folder is in
    // force again, and the dot can be found once more.
    TestContent other;
    EXPECT_EQ(SpriteLibrary::Find("dot"), nullptr);
    EXPECT_NE(SpriteLibrary::AtlasVersion(), version) << "a renderer must upload the new atlas";
    EXPECT_NE(SpriteLibrary::Find("circle"), nullptr) << "built-in sprites stay";
  }
  EXPECT_NE(SpriteLibrary::Find("dot"), nullptr);
}

// The name becomes the test's name, so it must hold only letters, digits or underscores. The text
// is written as the recipe file, and the problem is a piece of the message expected in the log.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* problem;
};

class BrokenIconTest : public ::testing::TestWithParam<BrokenCase> {
 protected:
  TestContent content;
};

// One line naming the file and what is wrong; the icon shows as a plain disc and the icons
// beside it are unharmed.
TEST_P(BrokenIconTest, IsOneLineAndADiscInItsPlace) {
  content.Write("Sprites/broken.json", GetParam().text);
  // A good recipe sits beside the broken one to show that one failure does not stop the rest of
  // the folder from loading.
  content.Write("Sprites/fine.json", R"({ "size": [16, 16], "shape": { "circle": [8, 8], "radius": 7 } })");
  LogCapture log;
  const Sprite* broken = SpriteLibrary::Find("broken");
  ASSERT_NE(broken, nullptr);
  // Counting line breaks counts messages, so a second complaint about the same file would fail the
  // test.
  EXPECT_EQ(log.Count("\n"), 1) << log.Text();
  EXPECT_TRUE(log.Contains((content.Root() / "Sprites" / "broken.json").string())) << log.Text();
  EXPECT_TRUE(log.Contains(GetParam().problem)) << log.Text();
  EXPECT_TRUE(log.Contains("showing a plain disc in its place")) << log.Text();
  ExpectSamePixels(*broken, *SpriteLibrary::Find("circle"));
  ASSERT_NE(SpriteLibrary::Find("fine"), nullptr);
  EXPECT_EQ(SpriteLibrary::Size("fine"), Vector2(16, 16));
  // Checked again after more lookups: finding other sprites must not repeat the message.
  EXPECT_EQ(log.Count("\n"), 1);
}

// Each case breaks one rule, and most of the expected messages give the path to the bad field. In
// DeepProblem the union's second member is a ring whose circle has one number, so the path reads
// shape.union[1].ring.circle, with list positions counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Recipes, BrokenIconTest,
    ::testing::Values(
        BrokenCase{"BadJson", R"({ "size": [128, )", "not valid JSON"},
        BrokenCase{"NoSize", R"({ "shape": { "circle": [8, 8], "radius": 7 } })", "size: missing"},
        BrokenCase{"HugeSize", R"({ "size": [4000, 16], "shape": { "circle": [8, 8], "radius": 7 } })",
                   "size: expected 2 numbers from 1 to 1000"},
        BrokenCase{"HalfPixels", R"({ "size": [16.5, 16], "shape": { "circle": [8, 8], "radius": 7 } })",
                   "size: expected whole numbers"},
        BrokenCase{"NoShape", R"({ "size": [16, 16] })", "shape: missing"},
        BrokenCase{"UnknownShape", R"({ "size": [16, 16], "shape": { "star": [8, 8] } })", "shape: expected a shape"},
        BrokenCase{"TwoKinds", R"({ "size": [16, 16], "shape": { "circle": [8, 8], "box": [0, 0, 4, 4], "radius": 2 } })",
                   "shape: a shape is one of circle or box"},
        BrokenCase{"UnknownField", R"({ "size": [16, 16], "shape": { "circle": [8, 8], "radius": 7, "soft": 1 } })",
                   "shape.soft: unknown field"},
        BrokenCase{"InsideOutBox", R"({ "size": [16, 16], "shape": { "box": [8, 8, 4, 4] } })",
                   "shape.box: expected [left, bottom, right, top]"},
        BrokenCase{"ShortPolygon", R"({ "size": [16, 16], "shape": { "polygon": [[0, 0], [8, 8]] } })",
                   "shape.polygon: expected a list of at least 3"},
        BrokenCase{"EmptyUnion", R"({ "size": [16, 16], "shape": { "union": [] } })",
                   "shape.union: expected a list of at least 1"},
        BrokenCase{"DeepProblem",
                   R"({ "size": [16, 16], "shape": { "union": [ { "circle": [8, 8], "radius": 7 }, { "ring": { "circle": [8] }, "width": 2 } ] } })",
                   "shape.union[1].ring.circle: expected 2 numbers"},
        BrokenCase{"LevelTooHigh", R"({ "size": [16, 16], "shape": { "circle": [8, 8], "radius": 7 }, "level": 2 })",
                   "level: expected a number from 0 to 1, got 2"},
        BrokenCase{"RegionWithoutLevel",
                   R"({ "size": [16, 16], "shape": { "circle": [8, 8], "radius": 7 }, "shading": [ { "inside": { "circle": [8, 8], "radius": 2 } } ] })",
                   "shading[0].level: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteRecipeNameTest, AnIconCannotTakeABuiltInSpritesName) {
  TestContent content;
  content.Write("Sprites/circle.json", R"({ "size": [16, 16], "shape": { "circle": [8, 8], "radius": 7 } })");
  LogCapture log;
  ASSERT_NE(SpriteLibrary::Find("circle"), nullptr);
  // The size tells the two apart: 128 by 128 is the built-in circle, while the recipe's would be
  // 16 by 16.
  EXPECT_EQ(SpriteLibrary::Size("circle"), Vector2(128, 128));
  EXPECT_EQ(log.Count("\n"), 1) << log.Text();
  EXPECT_TRUE(log.Contains("circle.json: \"circle\" is a built-in sprite")) << log.Text();
}

// Pictures drawn while the game runs join the atlas as they are, pixel for pixel, and leave
// it again; one with a taken name or pixels that do not fit its size is left out in a line.
TEST(SpritePictureTest, PicturesJoinTheAtlasPixelForPixelUntilReplaced) {
  TestContent content;
  SpritePicture picture{"studio_shot", 3, 2, {}};
  // Fills 3 * 2 = 6 pixels with values that differ from one to the next; the last is 200, 7, 195,
  // 250. The first has alpha 0 but blue 200, so the check would catch colour being cleared or
  // scaled by alpha on the way into the atlas.
  for (int i = 0; i < 6; ++i) picture.pixels.insert(picture.pixels.end(), {uint8_t(40 * i), 7, uint8_t(200 - i), uint8_t(i * 50)});
  const std::vector<uint8_t> drawn = picture.pixels;
  const int before = SpriteLibrary::AtlasVersion();
  LogCapture log;
  // One call carries a good picture, one with a built-in's name, and one with 3 bytes where 2 * 2
  // * 4 = 16 are needed. The two bad ones must not keep the good one out.
  SpriteLibrary::SetPictures({picture, {"circle", 1, 1, {1, 2, 3, 4}}, {"short", 2, 2, {1, 2, 3}}});
  EXPECT_NE(SpriteLibrary::AtlasVersion(), before) << "the renderer uploads the atlas again";
  const Sprite* shot = SpriteLibrary::Find("studio_shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(SpriteLibrary::Size("studio_shot"), Vector2(3, 2));
  // The source index follows the same row order as the atlas: pixel (2, 1) starts at byte (1 * 3 +
  // 2) * 4 = 20, where the last pixel's red of 200 is stored.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Pixel(*shot, x, y)[k], drawn[(y * 3 + x) * 4 + k]) << "pixel " << x << "," << y;
  EXPECT_EQ(SpriteLibrary::Size("circle"), Vector2(128, 128)) << "a built-in keeps its name";
  EXPECT_EQ(SpriteLibrary::Find("short"), nullptr);
  EXPECT_EQ(log.Count("\n"), 2) << log.Text();
  EXPECT_TRUE(log.Contains("picture \"circle\" has the name of another sprite")) << log.Text();
  EXPECT_TRUE(log.Contains("picture \"short\" has 3 bytes for 2x2")) << log.Text();

  // Each call replaces the whole set of pictures, so an empty list removes them. It also keeps
  // this picture out of later tests, since the library is shared by the process.
  SpriteLibrary::SetPictures({});
  EXPECT_EQ(SpriteLibrary::Find("studio_shot"), nullptr);
}

}  // namespace
