/*
 * Checks that a material can be copied without tying the copy to its source, that a new one starts
 * white and untextured, and that one described by a JSON asset is loaded by path and shared
 * between callers. Code that wants its own variation of a shared material therefore clones it
 * before changing it.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "../PlatformTestFixture.h"
#include "../resources/TestContent.h"
#include "platform/resources/Resources.h"

using engine::Color;
using engine::Material;

namespace {

TEST(Material, ACloneIsIndependentAndNamedAsAnInstance) {
  Material original("Team");
  original.SetColor(Color(0.1f, 0.2f, 0.3f, 0.5f));
  original.SetTextureName("Stripes");

  auto copy = original.Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Team (Instance)");
  EXPECT_EQ(copy->GetColor(), original.GetColor());
  EXPECT_EQ(copy->TextureName(), "Stripes");
  EXPECT_TRUE(copy->HasTexture());
  EXPECT_EQ(copy->ResourcePath(), "");

  // Both fields are changed on the copy only, so any state still shared would show up in the
  // original.
  copy->SetColor(Color(1, 0, 0, 1));
  copy->SetTextureName("");
  EXPECT_EQ(original.GetColor(), Color(0.1f, 0.2f, 0.3f, 0.5f));
  EXPECT_EQ(original.TextureName(), "Stripes");
  EXPECT_FALSE(copy->HasTexture());
}

TEST(Material, ANewMaterialIsPlainWhite) {
  Material m;
  EXPECT_EQ(m.GetColor(), Color::White());
  EXPECT_FALSE(m.HasTexture());
}

using MaterialAssetTest = PlatformTestFixture;

TEST_F(MaterialAssetTest, MaterialsAreSettingsAssetsInContent) {
  resources_test::TestContent content;
  content.Resource("Materials/Grass.asset",
                   R"({ "type": "Material", "fields": { "color": "#33cc33", "texture": "GrassTiles" } })");
  auto* grass = engine::Resources::Load<Material>("Materials/Grass");
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->Name(), "Grass");
  // The hex digits cc are 204, and 204 / 255 = 0.8.
  EXPECT_NEAR(grass->GetColor().g, 0.8f, 1e-3f);
  EXPECT_EQ(grass->TextureName(), "GrassTiles");
  EXPECT_EQ(engine::Resources::Load<Material>("Materials/Grass"), grass);  // shared
}

}  // namespace
