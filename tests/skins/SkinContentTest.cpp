// The shipped skins: every one loads, is accepted by the store and has a tile in the shop.
#include <filesystem>
#include <set>
#include <string>

#include "../GameTestFixture.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "resources/RewardSO.h"
#include "skins/DefaultSkinResourceHandler.h"

namespace {

class SkinContentTest : public GameTestFixture {};

TEST_F(SkinContentTest, EveryShippedSkinIsAcceptedAndTheyCoverEveryWayToUnlockAndBothRarities) {
  // Starts before the store is first asked for, because rejected skins are logged while it loads
  // them.
  engine::LogCapture log;
  DefaultSkinResourceHandler* store = DefaultSkinResourceHandler::Instance();
  ASSERT_NE(store, nullptr);
  store->DummyCall();
  EXPECT_FALSE(log.Contains("leaves out")) << log.Text();

  // The expected number comes from the folder itself, so a new skin file needs no change here,
  // while one the store rejects makes the two counts differ.
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(engine::Resources::ContentRoot() / "Resources/Settings/Skins"))
    if (entry.path().extension() == ".asset") ++files;
  EXPECT_EQ(static_cast<int>(store->AvailableSkins().size()), files) << "a skin file the store does not list";
  EXPECT_GE(files, 16);

  // Sets drop duplicates, so the comparisons below fail both when a way, rarity or category is
  // missing and when an unexpected one appears.
  std::set<SkinGetType> ways;
  std::set<std::string> rarities, categories;
  for (ISkinReward* skin : store->AvailableSkins()) {
    ways.insert(skin->GetInfo().Type);
    rarities.insert(skin->SkinRarity());
    // The cast result is used without a check, so a skin that is not a RewardSO would end the run
    // here.
    categories.insert(dynamic_cast<Ardmoss::ResourcesFramework::RewardSO*>(skin)->RewardType());
  }
  EXPECT_EQ(ways, (std::set<SkinGetType>{SkinGetType::MainCurrency, SkinGetType::PremiumCurrency, SkinGetType::ChestRoom,
                                         SkinGetType::Days, SkinGetType::Level, SkinGetType::Ads,
                                         SkinGetType::PercentProgress}));
  EXPECT_EQ(rarities, (std::set<std::string>{"common", "epic"}));
  EXPECT_EQ(categories, (std::set<std::string>{"sets", "hat"}));
  EXPECT_EQ(store->UsedSkin(), "rookie");
}

}  // namespace
