/*
 * Turns a JSON recipe into pixels in two steps. ReadLayer() checks each layer and returns a
 * function that tells how much of the layer covers a point; Paint() then calls these functions at
 * every sample point, blends the layers in list order over the base colour and averages the
 * samples of each texel. Recipe problems travel as RecipeFields::Error up to Paint(), which turns
 * them into a message and an empty result.
 */
#include "platform/render/TextureRecipe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "platform/math/Math.h"
#include "platform/resources/RecipeFields.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Fields = RecipeFields;
constexpr int N = TextureRecipe::Size;

// Each texel is shaded at 4 x 4 points, so edges of bands and dashes come out smooth.
constexpr int SubSamples = 4;

// Depends on nothing but its three arguments, so the same cell and seed give the same value in
// every run. The unsigned arithmetic wraps on overflow, which the mixing relies on.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Keeps 24 bits, as many as a float holds exactly, and divides by the largest such value, so both
// 0 and 1 can come out.
float Hash01(uint32_t x, uint32_t y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xffffffu) / 16777215.f; }

// Value noise on a lattice of `cells` a side that wraps at the texture's edge, so it tiles.
float ValueNoise(float u, float v, int cells, uint32_t seed) {
  const float x = u * cells, y = v * cells;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  const auto at = [&](int ix, int iy) {
    // The second % brings negative indexes into range too: with 8 cells, 8 becomes 0 and -1
    // becomes 7. The last column therefore blends into the first one.
    return Hash01(static_cast<uint32_t>(((ix % cells) + cells) % cells), static_cast<uint32_t>(((iy % cells) + cells) % cells),
                  seed);
  };
  // Smooth weights with zero slope at 0 and 1, so no creases show along the lattice lines.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// How much of a layer covers the point (u, v), 0 to 1, before its amount.
using Cover = std::function<float(float u, float v)>;

// Checks everything while reading, so the returned function has no errors to report when it runs
// for each sample. The layer's colour and amount go out through the references; the function
// captures its own settings by value and outlives the JSON.
Cover ReadLayer(const Json& json, const std::string& path, Color& color, float& amount) {
  if (!json.is_object()) RecipeFields::Fail(path, "expected a layer object");
  const std::vector<std::string> kinds{"noise", "band", "checker", "speckles"};
  std::string kind;
  for (const std::string& k : kinds)
    if (json.contains(k)) {
      if (!kind.empty()) RecipeFields::Fail(path, "a layer is one of noise, band, checker or speckles, not both " + kind + " and " + k);
      kind = k;
    }
  if (kind.empty()) RecipeFields::Fail(path, "expected one of \"noise\", \"band\", \"checker\" or \"speckles\"");
  // The accepted keys depend on the kind: "dash" is in the set for a band but not for noise.
  std::set<std::string> known{"comment", "color", "amount", kind};
  if (kind == "noise") known.insert({"octaves", "seed", "contrast"});
  if (kind == "band") known.insert({"axis", "dash"});
  if (kind == "speckles") known.insert({"seed", "size"});
  Fields f(json, path, known);
  color = f.ColorOf("color", Color::White());
  amount = static_cast<float>(f.Number("amount", 1, 0, 1));

  if (kind == "noise") {
    const int cells = f.Integer("noise", 8, 1, N);
    const int octaves = f.Integer("octaves", 3, 1, 6);
    const uint32_t seed = static_cast<uint32_t>(f.Integer("seed", 1, 0, 1 << 30));
    const float contrast = static_cast<float>(f.Number("contrast", 1, 0.1, 8));
    return [cells, octaves, seed, contrast](float u, float v) {
      float sum = 0, weight = 0, w = 1;
      int c = cells;
      for (int o = 0; o < octaves; ++o, c *= 2, w *= 0.5f) {
        // Each octave doubles the cells, halves the weight and uses its own seed, so the patterns
        // do not repeat each other. Dividing by the summed weights (1 + 0.5 + 0.25 = 1.75 for
        // three octaves) brings the result back to 0..1.
        sum += ValueNoise(u, v, c, seed + static_cast<uint32_t>(o) * 101u) * w;
        weight += w;
      }
      // Contrast stretches around the middle: at 2, a value of 0.6 becomes 0.7 and 0.2 is clamped
      // to 0.
      return math::Clamp01((sum / weight - 0.5f) * contrast + 0.5f);
    };
  }
  if (kind == "band") {
    const std::vector<double> span = f.Numbers("band", 2, {}, 0, 1);
    const bool alongU = f.Choice("axis", "u", {"u", "v"}) == "u";
    float period = 1, duty = 1, phase = 0;
    if (f.Has("dash")) {
      const Json& dash = f.Raw("dash");
      // The phase is optional. An entry of any other shape is asked for as two numbers, which
      // leaves reporting it to Numbers().
      const size_t count = dash.is_array() && dash.size() == 3 ? 3 : 2;
      const std::vector<double> d = f.Numbers("dash", count, {}, 0, 1);
      // The period divides below, so 0 has to be refused although the range lets it through.
      if (d[0] <= 0) RecipeFields::Fail(f.PathOf("dash"), "the dash period must be above 0");
      period = static_cast<float>(d[0]), duty = static_cast<float>(d[1]), phase = count == 3 ? static_cast<float>(d[2]) : 0.f;
    }
    const float lo = static_cast<float>(span[0]), hi = static_cast<float>(span[1]);
    return [=](float u, float v) {
      const float across = alongU ? u : v, along = alongU ? v : u;
      if (across < lo || across > hi) return 0.f;
      // t counts periods and the phase is a part of one. With period 0.25, duty 0.5 and no phase,
      // along = 0.3 gives t = 1.2, whose fraction 0.2 is painted; 0.4 gives 1.6, a gap. The
      // defaults, all 1 with phase 0, make a solid band.
      const float t = along / period + phase;
      return t - std::floor(t) < duty ? 1.f : 0.f;
    };
  }
  if (kind == "checker") {
    const std::vector<double> cells = f.Numbers("checker", 2, {}, 1, N);
    const int cu = static_cast<int>(cells[0]), cv = static_cast<int>(cells[1]);
    return [cu, cv](float u, float v) {
      const int iu = static_cast<int>(std::floor(u * cu)), iv = static_cast<int>(std::floor(v * cv));
      return (iu + iv) % 2 == 0 ? 1.f : 0.f;
    };
  }
  // Speckles: a dot in some cells of a grid, at a random place in its cell.
  const int cells = f.Integer("speckles", 32, 1, N);
  const uint32_t seed = static_cast<uint32_t>(f.Integer("seed", 1, 0, 1 << 30));
  const float radius = static_cast<float>(f.Number("size", 0.3, 0.01, 0.5));
  return [cells, seed, radius](float u, float v) {
    const float x = u * cells, y = v * cells;
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const uint32_t cx = static_cast<uint32_t>(((ix % cells) + cells) % cells);
    const uint32_t cy = static_cast<uint32_t>(((iy % cells) + cells) % cells);
    // About half of the cells stay empty.
    if (Hash01(cx, cy, seed) > 0.5f) return 0.f;
    // The centre keeps one radius away from the cell's sides (between 0.3 and 0.7 for a radius of
    // 0.3), so a dot does not reach into the next cell and testing the point's own cell is enough.
    // Separate seeds keep x, y and the choice of cells unrelated.
    const float px = ix + radius + Hash01(cx, cy, seed + 1) * (1 - 2 * radius);
    const float py = iy + radius + Hash01(cx, cy, seed + 2) * (1 - 2 * radius);
    return (x - px) * (x - px) + (y - py) * (y - py) < radius * radius ? 1.f : 0.f;
  };
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.f)); }

}  // namespace

std::vector<uint8_t> TextureRecipe::Paint(const nlohmann::json& recipe, std::string& error) {
  try {
    Fields top(recipe, "", {"comment", "color", "layers"});
    const Color base = top.ColorOf("color", Color::White());
    struct Layer {
      Cover cover;
      Color color;
      float amount;
    };
    std::vector<Layer> layers;
    if (top.Has("layers")) {
      const Json& list = top.List("layers", 0);
      for (size_t i = 0; i < list.size(); ++i) {
        Layer l;
        l.cover = ReadLayer(list[i], RecipeFields::Item("layers", i), l.color, l.amount);
        layers.push_back(std::move(l));
      }
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(N) * N * 4);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        Color sum(0, 0, 0, 0);
        for (int sy = 0; sy < SubSamples; ++sy)
          for (int sx = 0; sx < SubSamples; ++sx) {
            // Samples sit in the middle of their sub-squares: the first one in a texel is 0.125 of
            // a texel from its edge.
            const float u = (x + (sx + 0.5f) / SubSamples) / N, v = (y + (sy + 0.5f) / SubSamples) / N;
            Color c = base;
            for (const Layer& l : layers) {
              const float t = l.cover(u, v) * l.amount * l.color.a;
              // The layer's alpha acts as opacity in t, while the result keeps the base colour's
              // alpha. A base of 0.2 under a layer of 0.8 with t = 0.5 gives 0.5.
              c = Color(c.r + (l.color.r - c.r) * t, c.g + (l.color.g - c.g) * t, c.b + (l.color.b - c.b) * t, c.a);
            }
            sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a);
          }
        const float k = 1.f / (SubSamples * SubSamples);
        uint8_t* out = &pixels[(static_cast<size_t>(y) * N + x) * 4];
        out[0] = Byte(sum.r * k), out[1] = Byte(sum.g * k), out[2] = Byte(sum.b * k), out[3] = Byte(sum.a * k);
      }
    return pixels;
  } catch (const RecipeFields::Error& e) {
    error = e.what();
    // Empty is a clear sign of failure, since a painted texture has 256 * 256 * 4 = 262144 bytes.
    // Load() tests for it.
    return {};
  }
}

std::vector<uint8_t> TextureRecipe::Load(const std::filesystem::path& file, std::string& error) {
  Json recipe;
  if (!RecipeFields::ReadFile(file, recipe, error)) return {};
  std::vector<uint8_t> pixels = Paint(recipe, error);
  if (pixels.empty()) error = file.string() + ": " + error;
  return pixels;
}

}  // namespace engine
