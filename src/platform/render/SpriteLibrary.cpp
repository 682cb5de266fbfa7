#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace engine {
namespace {

// Distances are in sprite pixels, negative inside a shape.
using Shade = std::function<Color(Vector2 p)>;

struct Recipe {
  const char* name;
  int width, height;
  Vector4 border;
  Shade shade;
};

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

float RoundedBox(Vector2 p, Vector2 lo, Vector2 hi, float radius) {
  const Vector2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  const Vector2 q = glm::abs(p - centre) - (half - Vector2(radius));
  return glm::length(glm::max(q, Vector2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Circle(Vector2 p, Vector2 centre, float radius) { return glm::length(p - centre) - radius; }

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  const Vector2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - halfWidth;
}

// Any simple polygon, convex or not (points in order).
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i], w = p - v[i];
    const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Ring(float distance, float thickness) { return std::fabs(distance + thickness * 0.5f) - thickness * 0.5f; }

Color White(float alpha) { return {1.f, 1.f, 1.f, alpha}; }
Color Grey(float level, float alpha) { return {level, level, level, alpha}; }

std::vector<Vector2> Star(Vector2 centre, float outer, float inner, int points) {
  std::vector<Vector2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (90.f + static_cast<float>(i) * 180.f / static_cast<float>(points)) * math::Deg2Rad;
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}

std::vector<Recipe> Recipes() {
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
         const float face = RoundedBox(p, {1, 15}, {127, 143}, 40);
         const float lip = RoundedBox(p, {1, 1}, {127, 129}, 40);
         const float faceCover = Coverage(face), lipCover = Coverage(lip);
         const float shading = 0.86f + 0.14f * std::clamp((p.y - 15.f) / 128.f, 0.f, 1.f);
         const float level = shading * faceCover + 0.62f * (1.f - faceCover);
         return Grey(level, std::max(faceCover, lipCover));
       }},
      // A card with a slightly darker rim.
      {"panel", 160, 160, Vector4(60),
       [](Vector2 p) {
         const float d = RoundedBox(p, {1, 1}, {159, 159}, 56);
         const float rim = std::clamp(-d / 6.f, 0.f, 1.f);
         return Grey(0.86f + 0.14f * rim, Coverage(d));
       }},
      {"shadow", 128, 128, Vector4(64),
       [](Vector2 p) {
         const float d = RoundedBox(p, {28, 28}, {100, 100}, 36);
         const float t = std::clamp((d + 8.f) / 34.f, 0.f, 1.f);
         return Color(0, 0, 0, 0.55f * (1.f - t * t * (3.f - 2.f * t)));
       }},
      {"circle", 128, 128, Vector4(0), [c](Vector2 p) { return White(Coverage(Circle(p, c, 63))); }},
      {"ring", 128, 128, Vector4(0), [c](Vector2 p) { return White(Coverage(Ring(Circle(p, c, 63), 10))); }},
      {"glow", 128, 128, Vector4(0),
       [c](Vector2 p) {
         const float t = std::clamp(1.f - glm::length(p - c) / 64.f, 0.f, 1.f);
         return White(t * t);
       }},
      {"gradient", 8, 64, Vector4(0), [](Vector2 p) { return Grey(0.55f + 0.45f * p.y / 64.f, 1.f); }},
      {"fade", 8, 64, Vector4(0), [](Vector2 p) { return White(1.f - p.y / 64.f); }},
      {"star", 128, 128, Vector4(0),
       [c](Vector2 p) { return White(Coverage(Polygon(p, Star(c + Vector2(0, -4), 62, 27, 5)))); }},
      {"check", 128, 128, Vector4(0),
       [](Vector2 p) {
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
      // A rim, a sunken face and a raised inner ring: tint it gold.
      {"coin", 128, 128, Vector4(0),
       [c](Vector2 p) {
         const float d = Circle(p, c, 63);
         const float r = glm::length(p - c);
         float level = r > 50.f ? 1.f : 0.82f;
         if (std::fabs(r - 40.f) < 4.f) level = 0.95f;
         return Grey(level, Coverage(d));
       }},
      {"lock", 128, 128, Vector4(0),
       [](Vector2 p) {
         const float body = RoundedBox(p, {18, 6}, {110, 72}, 14);
         // An arch over the body standing on two legs.
         const float arch = std::max(Ring(Circle(p, {64, 78}, 34), 12), 78.f - p.y);
         const float legs = std::min(RoundedBox(p, {30, 60}, {42, 79}, 0), RoundedBox(p, {86, 60}, {98, 79}, 0));
         const float shackle = std::min(arch, legs);
         const float hole = Circle(p, {64, 42}, 9);
         return White(Coverage(std::max(std::min(body, shackle), -hole)));
       }},
      {"key", 128, 128, Vector4(0),
       [](Vector2 p) {
         const float head = Ring(Circle(p, {34, 64}, 28), 14);
         const float shaft = RoundedBox(p, {56, 58}, {122, 70}, 3);
         const float teeth = std::min(RoundedBox(p, {92, 38}, {104, 64}, 2), RoundedBox(p, {110, 44}, {122, 64}, 2));
         return White(Coverage(std::min({head, shaft, teeth})));
       }},
      {"gem", 128, 128, Vector4(0),
       [](Vector2 p) {
         const float d = Polygon(p, {{64, 6}, {122, 78}, {98, 110}, {30, 110}, {6, 78}});
         const float facet = std::fabs(p.y - 78.f) < 2.f ? 0.8f : (p.y > 78.f ? 1.f : 0.88f);
         return Grey(facet, Coverage(d));
       }},
  };
}

constexpr int AtlasWidthPixels = 1024;
constexpr int Padding = 4;

struct Atlas {
  std::map<std::string, Sprite> sprites;
  std::vector<std::string> names;
  std::vector<uint8_t> pixels;
  int width = AtlasWidthPixels, height = 0;

  Atlas() {
    std::vector<Recipe> recipes = Recipes();
    // Shelves of sprites, tallest first.
    std::vector<size_t> order(recipes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return recipes[a].height > recipes[b].height; });
    struct Place {
      int x, y;
    };
    std::vector<Place> places(recipes.size());
    int x = Padding, y = Padding, shelf = 0;
    for (size_t i : order) {
      const Recipe& r = recipes[i];
      if (x + r.width + Padding > width) {
        x = Padding;
        y += shelf + 2 * Padding;
        shelf = 0;
      }
      places[i] = {x, y};
      x += r.width + 2 * Padding;
      shelf = std::max(shelf, r.height);
    }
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
      s.uvMin = Vector2(static_cast<float>(at.x) / width, static_cast<float>(at.y) / height);
      s.uvMax = Vector2(static_cast<float>(at.x + r.width) / width, static_cast<float>(at.y + r.height) / height);
      sprites.emplace(s.name, s);
      names.push_back(s.name);
    }
  }
};

const Atlas& TheAtlas() {
  static const Atlas atlas;
  return atlas;
}

}  // namespace

const Sprite* SpriteLibrary::Find(const std::string& name) {
  const auto& sprites = TheAtlas().sprites;
  auto it = sprites.find(name);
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

}  // namespace engine
