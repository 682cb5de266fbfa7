/*
 * Checks the colour and country settings, both the shipped colour table and small tables read from
 * inline JSON. Inline tables go through the same Reflect reading as an asset, so field names and
 * value formats are covered along with the lookups. The random colour draw also depends on the
 * current colour held by StatisticsManager, and Initialize on a colour table fills particle pools
 * in PoolManager.
 */
#include <set>

#include "../GameTestFixture.h"
#include "characters/CharacterColorSettings.h"
#include "characters/CharacterCountrySettings.h"
#include "levels/StatisticsManager.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "utils/PoolManager.h"

namespace {

class CharacterColorSettingsTest : public GameTestFixture {
 protected:
  // A table read the way a settings asset is.
  template <class T>
  std::unique_ptr<T> Read(const engine::Json& fields) {
    auto asset = std::make_unique<T>();
    engine::LoadContext ctx;
    // Lets resource paths in the JSON, such as a material, load through Resources.
    ctx.loadResource = [](const std::string& path) { return engine::Resources::Load(path); };
    engine::reflection::ReadObject([&](engine::Visitor& v) { asset->Reflect(v); }, fields, ctx);
    for (const std::string& e : ctx.errors) ADD_FAILURE() << e;
    return asset;
  }
};

TEST_F(CharacterColorSettingsTest, ShippedTableHasEveryColourWithItsOwnMaterial) {
  auto* table = engine::Resources::Load<CharacterColorSettings>("Settings/CharacterColorSettings");
  ASSERT_NE(table, nullptr);
  std::set<engine::Material*> materials;
  // Storage is left out on purpose: it has no entry of its own, as the next test shows with an
  // inline table.
  for (CharacterColorType type : {CharacterColorType::Orange, CharacterColorType::Purple, CharacterColorType::Blue,
                                  CharacterColorType::Green, CharacterColorType::LightGreen, CharacterColorType::None,
                                  CharacterColorType::Red}) {
    const CharacterColorInfo info = table->ColorByType(type);
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_EQ(info.Type, type);
    // Must be an ASSERT, since the next line dereferences the material.
    ASSERT_NE(info.MainMaterial.Get(), nullptr);
    EXPECT_EQ(info.MainMaterial->GetColor(), info.Color) << "the body and the splat tint agree";
    materials.insert(info.MainMaterial.Get());
  }
  // A set drops duplicates, so seven entries for seven types means no two colours share a
  // material.
  EXPECT_EQ(materials.size(), 7u);
  // Colours offered for the storage must be concrete ones, never the None or Storage placeholders.
  for (CharacterColorType storage : table->StorageColors()) {
    EXPECT_NE(storage, CharacterColorType::None);
    EXPECT_NE(storage, CharacterColorType::Storage);
  }
}

// Two Red entries, #FF0000 and then #00FF00, test the lookup order: red (1, 0, 0, 1) must come
// back. Blue and Storage have no entry and must give an info with null references and no hit
// particles, so callers need to check for null.
TEST_F(CharacterColorSettingsTest, MissingColoursAndStorageGiveTheEmptyInfo) {
  auto table = Read<CharacterColorSettings>(
      {{"_colorInfos",
        {{{"Type", "Red"}, {"Color", "#FF0000"}, {"MainMaterial", "@Characters/Materials/Character_Red"}},
         {{"Type", "Red"}, {"Color", "#00FF00"}}}}});
  EXPECT_EQ(table->ColorByType(CharacterColorType::Red).Color, engine::Color(1, 0, 0, 1)) << "the first entry wins";
  for (CharacterColorType type : {CharacterColorType::Storage, CharacterColorType::Blue}) {
    const CharacterColorInfo info = table->ColorByType(type);
    EXPECT_EQ(info.MainMaterial.Get(), nullptr);
    EXPECT_EQ(info.StepParticle.Get(), nullptr);
    EXPECT_EQ(info.SliceParticle.Get(), nullptr);
    EXPECT_TRUE(info.HitParticles.empty());
  }
}

TEST_F(CharacterColorSettingsTest, RandomStorageColourNeverRepeatsTheCurrentOne) {
  auto table = Read<CharacterColorSettings>({{"_storageColors", {"Orange", "Blue", "Green"}}});
  // The current colour is what the draw has to avoid. With Blue current, only Orange and Green
  // remain of the three.
  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Blue);
  std::set<CharacterColorType> seen;
  for (int i = 0; i < 200; ++i) {
    // A new seed per round varies the draws while keeping the test repeatable. Seeds run from 1 to
    // 200.
    engine::Random::InitState(static_cast<uint32_t>(i + 1));
    seen.insert(table->RandomStorageColor());
  }
  EXPECT_EQ(seen, (std::set<CharacterColorType>{CharacterColorType::Orange, CharacterColorType::Green}));

  // Blue is still current here, so the only entry, Purple, is free to be drawn.
  auto single = Read<CharacterColorSettings>({{"_storageColors", {"Purple"}}});
  EXPECT_EQ(single->RandomStorageColor(), CharacterColorType::Purple);
}

TEST_F(CharacterColorSettingsTest, InitializePreFillsTheParticlePoolsThatAskForIt) {
  engine::GameObject* step = engine::GameObject::Create("StepDust");
  engine::GameObject* slice = engine::GameObject::Create("SliceBlood");
  auto table = std::make_unique<CharacterColorSettings>();
  engine::LoadContext ctx;
  // Object references in the JSON are resolved to the two scene objects made above; other paths
  // give null.
  ctx.resolvePath = [&](const std::string& path) -> engine::Object* {
    return path == "StepDust" ? step : path == "SliceBlood" ? slice : nullptr;
  };
  engine::reflection::ReadObject([&](engine::Visitor& v) { table->Reflect(v); },
                                 {{"_colorInfos",
                                   {{{"Type", "Blue"},
                                     {"StepParticle", "StepDust"},
                                     {"StepParticlePool", {{"ShouldInitializeFromPool", true}, {"PoolInitializeCount", 3}}},
                                     {"SliceParticle", "SliceBlood"},
                                     {"SliceParticlePool", {{"ShouldInitializeFromPool", false}}}}}}},
                                 ctx);
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  // The pools are filled here, not while the table is read.
  table->Initialize();
  PoolManager* pools = PoolManager::Instance();
  ASSERT_NE(pools, nullptr);
  // PoolInitializeCount is 3, so three objects wait unused before anything is spawned.
  EXPECT_EQ(pools->PoolForObject(step)->AvailableObjects().size(), 3u);
  EXPECT_FALSE(pools->HasPool("SliceBlood")) << "that pool did not ask to be filled";
}

TEST_F(CharacterColorSettingsTest, CountryInfoDrawsNameAndFlagFromTheirLists) {
  auto countries = Read<CharacterCountrySettings>({{"_names", {"Ann", "Bo"}}, {"_availableCountries", {"flag_se"}}});
  std::set<std::string> names;
  // Fifty draws give both names ample chance to appear, while the single country must come back
  // each time.
  for (int i = 0; i < 50; ++i) {
    const CharacterCountryInfo info = countries->RandomInfo();
    EXPECT_EQ(info.Country, "flag_se");
    names.insert(info.Name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"Ann", "Bo"}));
  // With no lists given, both draws return an empty string.
  auto empty = Read<CharacterCountrySettings>(engine::Json::object());
  EXPECT_EQ(empty->RandomName(), "");
  EXPECT_EQ(empty->RandomCountry(), "");
}

}  // namespace
