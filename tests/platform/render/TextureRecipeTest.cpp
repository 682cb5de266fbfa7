// Textures painted from recipes: bands and dashes land where the recipe puts them, noise
// tiles without a seam, the same recipe gives the same pixels, and a broken recipe is one
// line naming its file while the surface draws untextured.
#include "platform/render/TextureRecipe.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../resources/TestContent.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/Log.h"

using namespace engine;
using resources_test::TestContent;

namespace {

constexpr int N = TextureRecipe::Size;

struct Texel {
  int r, g, b;
};

Texel At(const std::vector<uint8_t>& pixels, float u, float v) {
  const int x = static_cast<int>(u * N), y = static_cast<int>(v * N);
  const size_t i = (static_cast<size_t>(y) * N + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

std::vector<uint8_t> Paint(const std::string& recipe) {
  std::string error;
  std::vector<uint8_t> pixels = TextureRecipe::Paint(nlohmann::json::parse(recipe), error);
  EXPECT_EQ(error, "");
  return pixels;
}

TEST(TextureRecipeTest, BandsAndDashesLandWhereTheRecipePutsThem) {
  const std::vector<uint8_t> road = Paint(R"({
    "color": [0.5, 0.5, 0.5],
    "layers": [
      { "band": [0.45, 0.55], "dash": [0.5, 0.5], "color": [1, 1, 1] },
      { "band": [0, 0.1], "axis": "v", "color": [1, 0, 0], "amount": 0.5 }
    ]
  })");
  ASSERT_EQ(road.size(), static_cast<size_t>(N) * N * 4);
  const Texel grey = At(road, 0.2f, 0.4f), dash = At(road, 0.5f, 0.6f), gap = At(road, 0.5f, 0.3f);
  EXPECT_EQ(grey.r, 128);
  EXPECT_EQ(dash.r, 255) << "the dash: the first half of each half-tile period";
  EXPECT_EQ(gap.r, 128) << "between dashes";
  const Texel stripe = At(road, 0.2f, 0.05f);  // the red band across v, at half strength
  EXPECT_NEAR(stripe.r, 191, 1);
  EXPECT_NEAR(stripe.g, 64, 1);
  // The band's edge is smoothed over its texel.
  const int edge = static_cast<int>(0.45f * N);
  const size_t i = (static_cast<size_t>(0.6f * N) * N + edge) * 4;
  EXPECT_GT(road[i], 128);
  EXPECT_LT(road[i], 255);
}

TEST(TextureRecipeTest, NoiseTilesWithoutASeamAndRepeatsExactly) {
  const std::string recipe = R"({
    "color": [0.2, 0.6, 0.2],
    "layers": [
      { "noise": 5, "octaves": 3, "seed": 4, "color": [0, 0.2, 0], "amount": 1 },
      { "speckles": 16, "seed": 2, "color": [1, 1, 1], "amount": 0.5 }
    ]
  })";
  const std::vector<uint8_t> a = Paint(recipe), b = Paint(recipe);
  EXPECT_EQ(a, b);
  // Across the wrap (last column to the first) the green changes no more than between any
  // two neighbours inside the texture.
  int inside = 0, across = 0;
  for (int y = 0; y < N; ++y) {
    const auto g = [&](int x) { return static_cast<int>(a[(static_cast<size_t>(y) * N + x) * 4 + 1]); };
    for (int x = 0; x + 1 < N; ++x) inside = std::max(inside, std::abs(g(x + 1) - g(x)));
    across = std::max(across, std::abs(g(0) - g(N - 1)));
  }
  EXPECT_GT(inside, 0) << "the noise shows";
  EXPECT_LE(across, inside);
}

TEST(TextureRecipeTest, ABrokenRecipeSaysWhereAndTheSurfaceDrawsPlain) {
  TestContent content;
  content.Write("Textures/Bad.json", R"({ "layers": [ { "band": [0, 0.2], "noise": 3 } ] })");
  content.Write("Textures/Good.json", R"({ "color": [1, 0, 0] })");
  LogCapture log;
  EXPECT_EQ(TextureLibrary::Layer("Bad"), -1);
  EXPECT_EQ(TextureLibrary::Layer("Bad"), -1);
  EXPECT_EQ(log.Count("Bad.json: layers[0]"), 1) << log.Text();
  EXPECT_EQ(TextureLibrary::Layer("Missing"), -1);
  EXPECT_EQ(log.Count("'Missing'"), 1);
  const int version = TextureLibrary::Version();
  EXPECT_EQ(TextureLibrary::Layer("Good"), 0);
  EXPECT_NE(TextureLibrary::Version(), version) << "a renderer uploads the new layer";
  EXPECT_EQ(TextureLibrary::LayerCount(), 1);
  EXPECT_EQ(TextureLibrary::Pixels()[0], 255);
}

}  // namespace
