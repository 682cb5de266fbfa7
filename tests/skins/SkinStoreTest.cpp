// The skin store: what is owned and worn, progress towards locked skins, the percent-progress
// offer, the saved state across restarts and damaged saves.
#include <fstream>
#include <string>
#include <vector>

#include "SkinTestHelpers.h"
#include "../finish/ChestRoomRig.h"
#include "ui/ChestRoomElementBase.h"
#include "platform/runtime/Log.h"
#include "resources/MainCurrencyRewardSO.h"
#include "skins/ChestRoomSkinCollector.h"
#include "services/AnalyticsManager.h"

namespace skins_test {
namespace {

// Six skins that cover several ways to unlock, with the free rookie as the default. The number
// given to SkinFields is the requirement: 300 coins for the ninja, 3 videos for the boxer, 100
// percent for the astronaut and the zombie. Each test makes the store itself, so it can write a
// save first.
class SkinStoreTest : public SkinStoreFixture {
 protected:
  void SetUp() override {
    SkinStoreFixture::SetUp();
    AddSkin(SkinFields("rookie", "MainCurrency", 0));
    AddSkin(SkinFields("ninja", "MainCurrency", 300));
    AddSkin(SkinFields("boxer", "Ads", 3));
    AddSkin(SkinFields("astronaut", "PercentProgress", 100));
    AddSkin(SkinFields("zombie", "PercentProgress", 100));
    AddSkin(SkinFields("pirate", "ChestRoom", 1));
  }
  // Asks the current store on each call, so after a Restart it finds the new store's skins.
  ISkinReward* Skin(const std::string& id) { return DefaultSkinResourceHandler::Instance()->FindSkin(id); }
  // Reads the save directly and not through the store; a missing key gives an empty list.
  static std::vector<std::string> Saved(const std::string& key) {
    return engine::SaveStore::Instance().Load<std::vector<std::string>>(key, {});
  }
};

TEST_F(SkinStoreTest, FirstStartOwnsAndWearsTheDefaultSkinAndSavesItUnderThePrefixedKeys) {
  DefaultSkinResourceHandler* skins = Store();
  EXPECT_EQ(skins->UsedSkin(), "rookie");
  EXPECT_TRUE(skins->IsUseDefaultSkin());
  EXPECT_EQ(Skin("rookie")->CurrentSkinState(), SkinState::Used);
  EXPECT_EQ(Skin("ninja")->CurrentSkinState(), SkinState::Locked);
  EXPECT_TRUE(Skin("rookie")->IsDefault());
  EXPECT_EQ(Saved("default_purchased_skins_key"), std::vector<std::string>{"rookie"});
  EXPECT_EQ(engine::SaveStore::Instance().Load<std::string>("default_used_skins_key", ""), "rookie");
  EXPECT_TRUE(engine::SaveStore::Instance().KeyExists("default_skins_progress_key"));
  EXPECT_TRUE(engine::SaveStore::Instance().KeyExists("default_last_progress_skin_key"));
  // Six skins less the rookie, which is owned from the start.
  EXPECT_EQ(skins->NotPurchasedSkins().size(), 5u);
}

TEST_F(SkinStoreTest, TheWornSkinAndTheOwnedSkinsSurviveARestart) {
  DefaultSkinResourceHandler* skins = Store();
  // 300 coins meet the whole requirement, so the ninja is owned after one call. The boxer's single
  // video of three leaves it locked with progress of 1.
  Skin("ninja")->Collect(SkinValue(300, SkinGetType::MainCurrency, SkinUnlockTypes::SpecificCurrency), true);
  Skin("ninja")->Use(true);
  Skin("boxer")->Collect(SkinValue(1, SkinGetType::Ads, SkinUnlockTypes::SpecificAds), true);
  ASSERT_EQ(skins->UsedSkin(), "ninja");

  // The pointer is replaced by the store that Restart returns, and the checks below therefore see
  // what was saved and loaded again.
  skins = Restart();
  EXPECT_EQ(skins->UsedSkin(), "ninja");
  EXPECT_EQ(Skin("ninja")->CurrentSkinState(), SkinState::Used);
  // Only one skin is worn at a time: the rookie stepped back from Used to Unlocked when the ninja
  // was put on.
  EXPECT_EQ(Skin("rookie")->CurrentSkinState(), SkinState::Unlocked);
  EXPECT_EQ(Skin("boxer")->GetSkinProgressInfo(SkinGetType::Ads).Value, 1);
  // The order is the order in which the skins came to be owned.
  EXPECT_EQ(skins->PurchasedSkins(), (std::vector<std::string>{"rookie", "ninja"}));
}

TEST_F(SkinStoreTest, ProgressAddsUpPerTypeAndIsDroppedOnceTheSkinIsOwned) {
  DefaultSkinResourceHandler* skins = Store();
  ISkinReward* boxer = Skin("boxer");
  for (int video = 1; video <= 3; ++video) {
    EXPECT_EQ(boxer->CurrentSkinState(), SkinState::Locked) << "before video " << video;
    boxer->Collect(SkinValue(1, SkinGetType::Ads, SkinUnlockTypes::SpecificAds), true);
    // The third video is left out because it unlocks the skin, which drops its progress: the value
    // reads 1, 2 and then 0, not 3.
    if (video < 3) EXPECT_EQ(boxer->GetSkinProgressInfo(SkinGetType::Ads).Value, video);
  }
  EXPECT_EQ(boxer->CurrentSkinState(), SkinState::Unlocked);
  EXPECT_EQ(boxer->GetSkinProgressInfo(SkinGetType::Ads).Value, 0);
  EXPECT_EQ(boxer->UnlockType(), "specific_ads");

  // Another type goes into its own entry; a type without an entry reads {MainCurrency, 0}.
  ISkinReward* ninja = Skin("ninja");
  // A value sent straight to the store has to name its skin. The constructor takes no id, so it is
  // set afterwards.
  skins->AddResource([] { SkinValue v(1, SkinGetType::Ads, "x"); v.SkinId = "ninja"; return v; }());
  skins->AddResource([] { SkinValue v(150, SkinGetType::MainCurrency, "x"); v.SkinId = "ninja"; return v; }());
  EXPECT_EQ(ninja->GetSkinProgressInfo(SkinGetType::Ads).Value, 1);
  EXPECT_EQ(ninja->GetSkinProgressInfo(SkinGetType::MainCurrency).Value, 150);
  EXPECT_EQ(ninja->GetSkinProgressInfo(SkinGetType::Days), (SkinProgressInfo{SkinGetType::MainCurrency, 0}));
  // The video is recorded but is not the ninja's way to unlock, and 150 of 300 coins are not
  // enough.
  EXPECT_EQ(ninja->CurrentSkinState(), SkinState::Locked);
}

TEST_F(SkinStoreTest, WearingTheWornSkinAgainRaisesNoEvent) {
  DefaultSkinResourceHandler* skins = Store();
  int changes = 0;
  // The subscription ends with the scope, as does the counter it writes to.
  Subscription sub = skins->OnChangeUsedSkin.SubscribeScoped(skins, [&](ISkinReward*) { ++changes; });
  Skin("rookie")->Use(true);
  EXPECT_EQ(changes, 0);
  Skin("ninja")->Collect();
  Skin("ninja")->Use(true);
  // One event, from Use. Taking the ninja with Collect did not count as a change of the worn skin.
  EXPECT_EQ(changes, 1);
}

TEST_F(SkinStoreTest, OwningTheOfferedProgressSkinOffersAnotherAndThenNone) {
  DefaultSkinResourceHandler* skins = Store({"astronaut", "zombie"});
  ISkinReward* first = skins->GetProgressSkin();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(skins->GetProgressSkin(), first) << "the offer stays until it is taken or forfeited";
  // Two gains of 60 make 120, so the total passes the requirement without ever being equal to it.
  first->Collect(SkinValue(60, SkinGetType::PercentProgress, SkinUnlockTypes::PercentProgress), false);
  first->Collect(SkinValue(60, SkinGetType::PercentProgress, SkinUnlockTypes::PercentProgress), false);
  EXPECT_TRUE(first->IsProgressCompleted(SkinGetType::PercentProgress)) << "120 of 100 counts as complete";
  EXPECT_EQ(first->CurrentSkinState(), SkinState::Locked) << "percent progress never takes the skin by itself";

  // Without a value Collect takes the skin outright, which ends its turn as the offer.
  first->Collect();
  ISkinReward* second = skins->GetProgressSkin();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(skins->LastProgressRewardId(), second->Id());

  // A forfeit with nothing else left repeats the same offer; owning it empties the offer.
  second->Collect(SkinValue(40, SkinGetType::PercentProgress, SkinUnlockTypes::PercentProgress), false);
  // The astronaut is owned by now, so the zombie is the one candidate left and is offered again
  // with its progress back at 0.
  second->ResetProgressSkin();
  EXPECT_EQ(second->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 0);
  EXPECT_EQ(skins->GetProgressSkin(), second);
  second->Collect();
  // An empty id stands for no offer.
  EXPECT_EQ(skins->LastProgressRewardId(), "");
}

TEST_F(SkinStoreTest, TheChestRoomGivesItsSkinWornAndReportsItAsWonThere) {
  DefaultSkinResourceHandler* skins = Store();
  auto* pirate = dynamic_cast<Ardmoss::ResourcesFramework::RewardSO*>(Skin("pirate"));
  ASSERT_NE(pirate, nullptr);
  // The flag asks for the skin to be worn at once; below, the same call with false only unlocks
  // it.
  ChestRoomSkinCollector::Collect(*pirate, true);
  EXPECT_EQ(Skin("pirate")->CurrentSkinState(), SkinState::Used);
  EXPECT_EQ(Skin("pirate")->UnlockType(), "chest_room");
  EXPECT_EQ(skins->UsedSkin(), "pirate");
  // The unlock reaches analytics with how the skin was won.
  AnalyticsManager::Instance()->ForceSendAllEvents();
  // Opened after the events were sent, since the file is read once from start to end.
  std::ifstream events(SaveFolder() / "analytics.jsonl");
  std::vector<std::string> unlocks;  // name and how, in order
  // The file holds one JSON object per line. Other events are skipped, and an unlock becomes a
  // text such as "pirate chest_room".
  for (std::string line; std::getline(events, line);)
    if (auto event = nlohmann::ordered_json::parse(line); event["name"] == "skin_unlock")
      unlocks.push_back(event["parameters"]["skin_name"].get<std::string>() + " " +
                        event["parameters"]["unlock_type"].get<std::string>());
  // Must stop the test here, because back() has no meaning on an empty list.
  ASSERT_FALSE(unlocks.empty());
  EXPECT_EQ(unlocks.back(), "pirate chest_room") << "after the default skin of the first start";

  // Without the room's wish to wear it the skin is only owned; coins are only collected.
  Skin("rookie")->Use(true);
  auto* zombie = dynamic_cast<Ardmoss::ResourcesFramework::RewardSO*>(Skin("zombie"));
  ChestRoomSkinCollector::Collect(*zombie, false);
  EXPECT_EQ(Skin("zombie")->CurrentSkinState(), SkinState::Unlocked);
  EXPECT_EQ(skins->UsedSkin(), "rookie");
}

TEST_F(SkinStoreTest, UnlockRandomTakesALockedSkinAndDoesNothingOnceAllAreOwned) {
  DefaultSkinResourceHandler* skins = Store();
  // Five skins are locked at first, so five calls empty the list only if none of them picks a skin
  // that is already owned.
  for (int i = 0; i < 5; ++i) skins->UnlockRandom();
  EXPECT_TRUE(skins->NotPurchasedSkins().empty());
  skins->UnlockRandom();
  // All six skins, each listed once: the extra call neither failed nor added a duplicate.
  EXPECT_EQ(skins->PurchasedSkins().size(), 6u);
}

// A row holds the three saved values as raw JSON, so they can have a wrong type, followed by what
// the store must own, wear and log after loading them.
struct DamagedSave {
  const char* what;
  engine::Json purchased;
  engine::Json used;
  engine::Json progress;
  std::vector<std::string> owned;  // after the start
  std::string worn;
  const char* logged;
};

TEST_F(SkinStoreTest, ADamagedSaveIsLoggedKeptAsideAndReadAsSafeDefaults) {
  // In each row the rookie ends up owned, and it is worn when the saved choice cannot be used. In
  // an owned list the entry 7 is dropped for its type, but "dragon" stays although no such skin
  // exists: it is logged, not deleted.
  const std::vector<DamagedSave> cases = {
      {"owned list is not a list", "ninja", "ninja", engine::Json::object(), {"rookie"}, "rookie",
       "is not a list of skin ids"},
      {"unknown worn skin", {"rookie", "ninja"}, "dragon", engine::Json::object(), {"rookie", "ninja"}, "rookie",
       "the worn skin 'dragon' is unknown"},
      {"worn skin not owned", {"rookie"}, "ninja", engine::Json::object(), {"rookie"}, "rookie",
       "the worn skin 'ninja' is not owned"},
      {"owned list names a removed skin", {"rookie", "dragon", 7, "ninja"}, "ninja", engine::Json::object(),
       {"rookie", "dragon", "ninja"}, "ninja", "names the skin 'dragon', which does not exist"},
      {"progress is not a map", {"rookie"}, "rookie", "junk", {"rookie"}, "rookie", "is not a map of skin progress"},
      {"worn skin is not text", {"rookie", "ninja"}, 12, engine::Json::object(), {"rookie", "ninja"}, "rookie",
       "is not a skin id"},
  };
  for (const DamagedSave& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous row and its store have saved, so the row's three values are the
    // whole save.
    engine::SaveStore::Instance().DeleteAll();
    engine::SaveStore::Instance().SaveJson("default_purchased_skins_key", c.purchased);
    engine::SaveStore::Instance().SaveJson("default_used_skins_key", c.used);
    engine::SaveStore::Instance().SaveJson("default_skins_progress_key", c.progress);
    engine::LogCapture log;
    // The save is read when a store is made, so the values and the log capture have to be in place
    // before this.
    DefaultSkinResourceHandler* skins = Restart();
    EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    EXPECT_EQ(skins->PurchasedSkins(), c.owned);
    EXPECT_EQ(skins->UsedSkin(), c.worn);
  }
  // The value that could not be read is still there for a later version to recover.
  engine::SaveStore::Instance().DeleteAll();
  engine::SaveStore::Instance().SaveJson("default_purchased_skins_key", "ninja");
  Restart();
  // The unreadable value is kept under its own key with "_damaged" added, while the store goes on
  // with a usable list.
  EXPECT_EQ(engine::SaveStore::Instance().LoadJson("default_purchased_skins_key_damaged"), "ninja");
}

TEST_F(SkinStoreTest, ProgressEntriesThatCannotBeReadAreSkippedOthersKept) {
  // The boxer has one good entry, one with an unknown type and one that is no object; the ninja's
  // progress is a number instead of a list. The good entry is the one found under Ads below, so
  // bad neighbours do not cost the player that progress.
  engine::SaveStore::Instance().SaveJson(
      "default_skins_progress_key",
      {{"boxer", {{{"Type", 5}, {"Value", 2}}, {{"Type", 99}, {"Value", 1}}, "x"}}, {"ninja", 4}});
  engine::LogCapture log;
  Store();
  EXPECT_EQ(Skin("boxer")->GetSkinProgressInfo(SkinGetType::Ads).Value, 2);
  EXPECT_TRUE(log.Contains("skips a progress entry of 'boxer'")) << log.Text();
  EXPECT_TRUE(log.Contains("skips the progress of 'ninja'")) << log.Text();
}

// Derives from the plain fixture, because the six skins of SkinStoreTest would mix with the ones
// added here.
class SkinAssetCheckTest : public SkinStoreFixture {};

TEST_F(SkinAssetCheckTest, SkinsWithMissingOrWrongFieldsAreLeftOutWithALineNamingThem) {
  AddSkin(SkinFields("rookie", "MainCurrency", 0));
  AddSkin(SkinFields("good", "MainCurrency", 100));
  AddSkin(SkinFields("cheap", "MainCurrency", -5));
  // The first skin with an id keeps it and the second is left out, so "good" still appears once in
  // the list below.
  AddSkin(SkinFields("good", "Ads", 1));  // the same id again
  engine::Json noWay = SkinFields("noway", "Ads", 1);
  // Removes the field altogether, which is a different case from an empty list.
  noWay.erase("_skinGetInfos");
  AddSkin(noWay);
  engine::Json noId = SkinFields("", "Ads", 1);
  AddSkin(noId);
  engine::Json badCategory = SkinFields("shoes", "Ads", 1);
  badCategory["_skinType"] = "shoes";
  AddSkin(badCategory);
  engine::Json badMesh = SkinFields("ghost", "Ads", 1);
  // Spoils the mesh name alone; the rest of the skin stays valid.
  badMesh["_skinInfo"]["SkinElements"][0]["Mesh"] = "NoSuchMesh";
  AddSkin(badMesh);

  engine::LogCapture log;
  // All skins go through one load and one capture, so the test also shows that a rejected skin
  // does not stop those after it.
  DefaultSkinResourceHandler* skins = Store();
  std::vector<std::string> ids;
  for (ISkinReward* skin : skins->AvailableSkins()) ids.push_back(skin->Id());
  EXPECT_EQ(ids, (std::vector<std::string>{"rookie", "good"}));
  EXPECT_TRUE(log.Contains("'cheap': a negative requirement -5")) << log.Text();
  EXPECT_TRUE(log.Contains("the id 'good' is used twice")) << log.Text();
  EXPECT_TRUE(log.Contains("'noway': no way to unlock it")) << log.Text();
  // With no id to name, the line calls the skin 'Unnamed'.
  EXPECT_TRUE(log.Contains("'Unnamed': no id")) << log.Text();
  EXPECT_TRUE(log.Contains("the mesh 'NoSuchMesh' does not exist")) << log.Text();
  EXPECT_TRUE(log.Contains("'shoes': the unknown category 'shoes'")) << log.Text();
  EXPECT_EQ(skins->UsedSkin(), "rookie");
}

// A skin turned over in the chest room is won there ("chest_room") and worn at once when the
// room's settings say so.
class ChestRoomSlotSkinTest : public SkinStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChestRoomSlotSkinTest, ASlotsSkinIsWonInTheRoomAndWornAsTheSettingsSay) {
  DefaultSkinResourceHandler* skins = Store();
  chest_test::ChestRoomRig chest;
  // Set before the slot gets its reward, since the choice whether to wear the skin is made at that
  // moment.
  chest.Settings({{"ShouldUseNewSkin", GetParam()}});
  auto* slot = CreateWith<ChestRoomElementBase>("Slot");
  // Giving the slot its reward opens it and collects the skin within this call; no frame runs
  // before the checks.
  slot->SetRewarded(dynamic_cast<Ardmoss::ResourcesFramework::RewardSO*>(Skin("pirate")));
  EXPECT_TRUE(slot->IsOpened());
  // The exact state depends on the setting, Used or Unlocked, so only Locked is ruled out here and
  // the worn skin is checked below.
  EXPECT_NE(Skin("pirate")->CurrentSkinState(), SkinState::Locked);
  EXPECT_EQ(Skin("pirate")->UnlockType(), "chest_room");
  EXPECT_EQ(skins->UsedSkin(), GetParam() ? "pirate" : "rookie");
}

// Runs the test for false and true, with names that say what happens to the skin.
INSTANTIATE_TEST_SUITE_P(Settings, ChestRoomSlotSkinTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WornAtOnce" : "KeptForLater"); });

}  // namespace
}  // namespace skins_test
