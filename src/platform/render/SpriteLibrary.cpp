/*
 * Paints the interface's sprites from shade functions into one RGBA atlas and answers lookups from
 * it. Queries about sprites or the atlas go through TheAtlas, which gathers recipes from the
 * built-ins, the content root's folder and the run-time pictures, and repaints when the content
 * root version or picture version has moved. SetPictures only stores pictures and raises the
 * version, so painting waits for the next query. A repaint replaces the whole Atlas, so a pointer
 * from Find or a reference from AtlasPixels must not be kept across one.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "platform/render/SpriteRecipe.h"
#include "platform/render/SpriteShapes.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

using Shade = std::function<Color(Vector2 p)>;

// One sprite still to be painted. The shade function gets a point in sprite pixels, y upwards, and
// is sampled at pixel centres.
struct Recipe {
  std::string name;
  int width, height;
  Vector4 border;
  Shade shade;
};

// The shapes give signed distances in pixels, negative inside. So min joins two shapes, max keeps
// their overlap, and max with a negated distance cuts one out; Coverage then makes the alpha.
constexpr auto Circle = &SpriteShapes::Circle;
constexpr auto Coverage = &SpriteShapes::Coverage;
constexpr auto Polygon = &SpriteShapes::Polygon;
constexpr auto RoundedBox = &SpriteShapes::RoundedBox;
constexpr auto Ring = &SpriteShapes::Ring;
constexpr auto Segment = &SpriteShapes::Segment;

Color White(float alpha) { return {1.f, 1.f, 1.f, alpha}; }
Color Grey(float level, float alpha) { return {level, level, level, alpha}; }

// Corners alternate between the outer and inner radius, starting with a tip straight up. With 5
// points the step is 36 degrees: tips at 90, 162 and so on, notches at 126, 198 and so on.
std::vector<Vector2> Star(Vector2 centre, float outer, float inner, int points) {
  std::vector<Vector2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (90.f + static_cast<float>(i) * 180.f / static_cast<float>(points)) * math::Deg2Rad;
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}

// The shade lambdas outlive this call, so they capture the centre by value.
std::vector<Recipe> BuiltIns() {
  const Vector2 c(64, 64);
  return {
      {"white", 8, 8, Vector4(0), [](Vector2) { return White(1); }},
      {"rounded", 128, 128, Vector4(44),
       [](Vector2 p) { return White(Coverage(RoundedBox(p, {1, 1}, {127, 127}, 40))); }},
      {"pill", 128, 128, Vector4(64),
       [](Vector2 p) { return White(Coverage(RoundedBox(p, {1, 1}, {127, 127}, 63))); }},
      {"outline", 128, 128, Vector4(44),
       [](Vector2 p) { return White(Coverage(Ring(RoundedBox(p, {1, 1}, {127, 127}, 40), 6))); }},
      // A face over a darker lip, lit from above: the button of a phone game.
      {"button", 128, 144, Vector4(44, 58, 44, 44),
       [](Vector2 p) {
         // The lip is the face's box moved down 14 pixels, so it shows only as a strip along the
         // bottom.
         const float face = RoundedBox(p, {1, 15}, {127, 143}, 40);
         const float lip = RoundedBox(p, {1, 1}, {127, 129}, 40);
         const float faceCover = Coverage(face), lipCover = Coverage(lip);
         const float shading = 0.86f + 0.14f * std::clamp((p.y - 15.f) / 128.f, 0.f, 1.f);
         // Where the face covers fully the level runs from 0.86 at its foot to 1 at its top; where
         // it does not cover, the lip's 0.62 shows, and the soft edge blends the two.
         const float level = shading * faceCover + 0.62f * (1.f - faceCover);
         return Grey(level, std::max(faceCover, lipCover));
       }},
      // A card with a slightly darker rim.
      {"panel", 160, 160, Vector4(60),
       [](Vector2 p) {
         const float d = RoundedBox(p, {1, 1}, {159, 159}, 56);
         // Goes from 0 at the edge to 1 six pixels inside, so the grey rises from 0.86 to full
         // white.
         const float rim = std::clamp(-d / 6.f, 0.f, 1.f);
         return Grey(0.86f + 0.14f * rim, Coverage(d));
       }},
      {"shadow", 128, 128, Vector4(64),
       [](Vector2 p) {
         const float d = RoundedBox(p, {28, 28}, {100, 100}, 36);
         // The fade starts 8 pixels inside the box (t = 0) and ends 26 outside (t = 1). The box is
         // inset by 28, so the shadow has vanished before the sprite's straight edges.
         const float t = std::clamp((d + 8.f) / 34.f, 0.f, 1.f);
         return Color(0, 0, 0, 0.55f * (1.f - t * t * (3.f - 2.f * t)));
       }},
      {"circle", 128, 128, Vector4(0), [c](Vector2 p) { return White(Coverage(Circle(p, c, 63))); }},
      {"ring", 128, 128, Vector4(0), [c](Vector2 p) { return White(Coverage(Ring(Circle(p, c, 63), 10))); }},
      {"glow", 128, 128, Vector4(0),
       [c](Vector2 p) {
         // Squaring softens the falloff: halfway out, 32 pixels from the centre, t is 0.5 and
         // alpha 0.25.
         const float t = std::clamp(1.f - glm::length(p - c) / 64.f, 0.f, 1.f);
         return White(t * t);
       }},
      {"gradient", 8, 64, Vector4(0), [](Vector2 p) { return Grey(0.55f + 0.45f * p.y / 64.f, 1.f); }},
      {"fade", 8, 64, Vector4(0), [](Vector2 p) { return White(1.f - p.y / 64.f); }},
      {"star", 128, 128, Vector4(0),
       [c](Vector2 p) { return White(Coverage(Polygon(p, Star(c + Vector2(0, -4), 62, 27, 5)))); }},
      {"check", 128, 128, Vector4(0),
       [](Vector2 p) {
         // Both strokes share the end (52, 34), so they join into one tick.
         const float d = std::min(Segment(p, {22, 66}, {52, 34}, 10), Segment(p, {52, 34}, {108, 98}, 10));
         return White(Coverage(d));
       }},
      {"cross", 128, 128, Vector4(0),
       [](Vector2 p) {
         const float d = std::min(Segment(p, {26, 26}, {102, 102}, 10), Segment(p, {26, 102}, {102, 26}, 10));
         return White(Coverage(d));
       }},
      {"arrow", 128, 128, Vector4(0),
       [](Vector2 p) {
         const float head = Polygon(p, {{70, 18}, {120, 64}, {70, 110}});
         return White(Coverage(std::min(head, RoundedBox(p, {8, 50}, {80, 78}, 4))));
       }},
      {"play", 128, 128, Vector4(0), [](Vector2 p) { return White(Coverage(Polygon(p, {{30, 14}, {114, 64}, {30, 114}}))); }},
      {"heart", 128, 128, Vector4(0),
       [](Vector2 p) {
         const float lobes = std::min(Circle(p, {40, 80}, 32), Circle(p, {88, 80}, 32));
         const float point = Polygon(p, {{64, 8}, {11, 66}, {64, 86}, {117, 66}});
         return White(Coverage(std::min(lobes, point)));
       }},
      {"lock", 128, 128, Vector4(0),
       [](Vector2 p) {
         const float body = RoundedBox(p, {18, 6}, {110, 72}, 14);
         // An arch over the body standing on two legs.
         const float arch = std::max(Ring(Circle(p, {64, 78}, 34), 12), 78.f - p.y);
         // The legs continue the arch, whose outer edge is at x = 64 - 34 = 30. They reach y = 79,
         // just past the arch's cut at 78, and go down to 60, below the body's top at 72, so no
         // gap opens at either joint.
         const float legs = std::min(RoundedBox(p, {30, 60}, {42, 79}, 0), RoundedBox(p, {86, 60}, {98, 79}, 0));
         const float shackle = std::min(arch, legs);
         const float hole = Circle(p, {64, 42}, 9);
         // Inside the keyhole the negated distance is positive, and max lets it win over the body.
         return White(Coverage(std::max(std::min(body, shackle), -hole)));
       }},
  };
}

constexpr int AtlasWidthPixels = 1024;
constexpr int Padding = 4;

// A finished painting: the constructor places and paints all recipes. The map serves lookups by
// name, while the name list keeps recipe order.
struct Atlas {
  std::map<std::string, Sprite> sprites;
  std::vector<std::string> names;
  std::vector<uint8_t> pixels;
  int width = AtlasWidthPixels, height = 0;
  int version = 0;

  explicit Atlas(std::vector<Recipe> recipes) {
    // Shelves of sprites, tallest first.
    std::vector<size_t> order(recipes.size());
    // Indices are sorted rather than the recipes, so places and names still match the recipes' own
    // order.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return recipes[a].height > recipes[b].height; });
    struct Place {
      int x, y;
    };
    std::vector<Place> places(recipes.size());
    int x = Padding, y = Padding, shelf = 0;
    for (size_t i : order) {
      const Recipe& r = recipes[i];
      // x already includes the left padding, so only the right one is added. A 128 pixel sprite
      // advances x by 136: starts run 4, 140, up to 820, and the next, 956, would need 1088 of
      // 1024 pixels, so seven fit on a shelf.
      if (x + r.width + Padding > width) {
        x = Padding;
        // Two paddings, since the sprites below and above each need their own border of repeated
        // pixels.
        y += shelf + 2 * Padding;
        shelf = 0;
      }
      places[i] = {x, y};
      x += r.width + 2 * Padding;
      shelf = std::max(shelf, r.height);
    }
    // Doubling from 1 gives the smallest power of two that holds the last shelf and its padding:
    // 300 rows needed become 512.
    height = 1;
    while (height < y + shelf + Padding) height *= 2;
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);

    for (size_t i = 0; i < recipes.size(); ++i) {
      const Recipe& r = recipes[i];
      const Place at = places[i];
      // Inside the sprite the shape itself; in the padding around it, its nearest edge pixel.
      for (int py = -Padding; py < r.height + Padding; ++py) {
        for (int px = -Padding; px < r.width + Padding; ++px) {
          const int sx = std::clamp(px, 0, r.width - 1), sy = std::clamp(py, 0, r.height - 1);
          const Color c = r.shade(Vector2(sx + 0.5f, sy + 0.5f));
          // A place is the sprite's lower-left pixel without its padding. The offsets of -4 stay
          // within the atlas because the first place is at (4, 4).
          uint8_t* out = &pixels[(static_cast<size_t>(at.y + py) * width + at.x + px) * 4];
          const float channels[4] = {c.r, c.g, c.b, c.a};
          for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(std::lround(std::clamp(channels[k], 0.f, 1.f) * 255.f));
        }
      }
      Sprite s;
      s.name = r.name;
      s.width = r.width;
      s.height = r.height;
      s.border = r.border;
      // These are the outer edges of the sprite's pixels, not their centres, so filtering at the
      // edge reads the repeated padding.
      s.uvMin = Vector2(static_cast<float>(at.x) / width, static_cast<float>(at.y) / height);
      s.uvMax = Vector2(static_cast<float>(at.x + r.width) / width, static_cast<float>(at.y + r.height) / height);
      sprites.emplace(s.name, s);
      names.push_back(s.name);
    }
  }
};

// A plain disc stands in for an icon whose recipe cannot be read.
Recipe Placeholder(const std::string& name) {
  return {name, 128, 128, Vector4(0), [](Vector2 p) { return White(Coverage(Circle(p, {64, 64}, 63))); }};
}

// The pictures made at run time, shared by the atlas's recipes.
std::vector<std::shared_ptr<const SpritePicture>>& Pictures() {
  // Shared pointers let a recipe's closure be copied without copying the pixels, and keep a
  // picture alive while a recipe uses it.
  static std::vector<std::shared_ptr<const SpritePicture>> pictures;
  return pictures;
}
int g_picturesVersion = 0;

Recipe PictureRecipe(std::shared_ptr<const SpritePicture> picture) {
  const int w = picture->width, h = picture->height;
  return {picture->name, w, h, Vector4(0), [picture, w, h](Vector2 p) {
            // Samples arrive at pixel centres, so dropping the fraction gives back the index: 0.5
            // becomes column 0.
            const int x = std::clamp(static_cast<int>(p.x), 0, w - 1), y = std::clamp(static_cast<int>(p.y), 0, h - 1);
            const uint8_t* px = &picture->pixels[(static_cast<size_t>(y) * w + x) * 4];
            return Color(px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f);
          }};
}

// The built-in sprites, then the content root's icons in file name order, then the pictures.
std::vector<Recipe> AllRecipes() {
  std::vector<Recipe> recipes = BuiltIns();
  const std::filesystem::path folder = SpriteLibrary::RecipeFolder();
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code a missing folder gives false instead of throwing, and no icons are added.
  if (std::filesystem::is_directory(folder, ec))
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the order of names and the packing the same
  // between runs.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const std::string name = file.stem().string();
    // The first holder of a name keeps it. The sprite's name comes from the file name, so
    // star.json would clash with the built-in "star".
    if (std::any_of(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == name; })) {
      Log::Error("SpriteLibrary: " + file.string() + ": \"" + name + "\" is a built-in sprite; the file is ignored");
      continue;
    }
    SpriteRecipe recipe;
    std::string error;
    if (SpriteRecipe::Load(file, recipe, error)) {
      recipes.push_back({name, recipe.width, recipe.height, recipe.border, recipe.shade});
    } else {
      Log::Error("SpriteLibrary: " + error + "; showing a plain disc in its place");
      recipes.push_back(Placeholder(name));
    }
  }
  for (const auto& picture : Pictures()) {
    // The list already holds built-ins, icons and earlier pictures, so a picture gives way to all
    // of them.
    if (std::any_of(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == picture->name; })) {
      Log::Error("SpriteLibrary: picture \"" + picture->name + "\" has the name of another sprite; left out");
      continue;
    }
    recipes.push_back(PictureRecipe(picture));
  }
  return recipes;
}

// Keeps the atlas with the versions it was painted from. The running version lives here because
// each repaint makes a new Atlas whose own version starts at 0.
struct SpriteStore {
  std::unique_ptr<Atlas> atlas;
  int rootVersion = -1;  // the content root the atlas was painted from
  int picturesVersion = -1;
  int version = 0;
};

const Atlas& TheAtlas() {
  static SpriteStore store;
  if (!store.atlas || store.rootVersion != Resources::ContentRootVersion() || store.picturesVersion != g_picturesVersion) {
    store.rootVersion = Resources::ContentRootVersion();
    store.picturesVersion = g_picturesVersion;
    // The new atlas is complete before the assignment frees the old one.
    store.atlas = std::make_unique<Atlas>(AllRecipes());
    store.atlas->version = ++store.version;
  }
  return *store.atlas;
}

}  // namespace

void SpriteLibrary::SetPictures(std::vector<SpritePicture> pictures) {
  // Going from no pictures to no pictures costs no repaint. Any other call causes one, even with
  // the same pictures as before.
  if (pictures.empty() && Pictures().empty()) return;
  Pictures().clear();
  for (SpritePicture& picture : pictures) {
    // The sizes are checked for being positive first, so the casts cannot turn a negative into a
    // huge count. A 2x2 picture needs 16 bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
      Log::Error("SpriteLibrary: picture \"" + picture.name + "\" has " + std::to_string(picture.pixels.size()) +
                 " bytes for " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + "; left out");
      continue;
    }
    Pictures().push_back(std::make_shared<const SpritePicture>(std::move(picture)));
  }
  // Raised once after all pictures are in, so the next query paints the full set in one go.
  ++g_picturesVersion;
}

const Sprite* SpriteLibrary::Find(const std::string& name) {
  const auto& sprites = TheAtlas().sprites;
  auto it = sprites.find(name);
  // The pointer leads into the current atlas's map.
  return it == sprites.end() ? nullptr : &it->second;
}

Vector2 SpriteLibrary::Size(const std::string& name) {
  const Sprite* s = Find(name);
  return s ? s->Size() : Vector2(0.f);
}

std::vector<std::string> SpriteLibrary::Names() { return TheAtlas().names; }
int SpriteLibrary::AtlasWidth() { return TheAtlas().width; }
int SpriteLibrary::AtlasHeight() { return TheAtlas().height; }
const std::vector<uint8_t>& SpriteLibrary::AtlasPixels() { return TheAtlas().pixels; }
int SpriteLibrary::AtlasVersion() { return TheAtlas().version; }
std::filesystem::path SpriteLibrary::RecipeFolder() { return Resources::ContentRoot() / "Sprites"; }

}  // namespace engine
