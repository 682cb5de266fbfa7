#include <filesystem>
#include <fstream>
#include <string>

#include "../ui/ScreenScenario.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Toggle.h"
#include "retention/PrivacyPolicyManager.h"
#include "retention/PrivacyPolicyPopup.h"
#include "services/GeoDataInfo.h"
#include "services/LocationRemoteSettings.h"

namespace {

// The shipped policy popup, with the player's country given by the test.
class PrivacyPolicyTest : public ui_test::ScreenScenario {
 protected:
  // Inactive popups are passed over, so null means that no policy popup is open at the moment.
  static PrivacyPolicyPopup* Popup() {
    for (const auto& popup : Screens()->ShowedPopups())
      if (auto* found = dynamic_cast<PrivacyPolicyPopup*>(popup.Get()); found && found->IsActive()) return found;
    return nullptr;
  }
  // Call it after Start, since it uses the manager at once. It may be called repeatedly: the flag
  // keeps the counter subscribed just once, so one event never counts twice.
  PrivacyPolicyManager* Manager(const std::string& country) {
    PrivacyPolicyManager* manager = PrivacyPolicyManager::Instance();
    manager->Settings()->standInCountry = country;
    if (!subscribed) manager->OnAccepted.Subscribe([this] { ++accepted; });
    subscribed = true;
    return manager;
  }
  // Counts OnAccepted, which means "go on" rather than "the button was tapped": it also rises for
  // players who are not asked.
  int accepted = 0;
  bool subscribed = false;
};

TEST_F(PrivacyPolicyTest, APlayerInAListedCountryAcceptsOnceAndIsNotAskedAgain) {
  Start();
  EXPECT_EQ(Popup(), nullptr) << "nobody is asked before a country is known";
  PrivacyPolicyManager* manager = Manager("Germany");
  manager->CheckPrivacyPolicy<PrivacyPolicyPopup>();
  PrivacyPolicyPopup* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextAt(popup, "Card/Text1"), manager->Settings()->policyTexts[0]);
  EXPECT_FALSE(popup->AcceptButton()->IsInteractable());
  // The button is locked until the toggle is on, so this tap must neither accept nor close
  // anything.
  TapOn(popup->AcceptButton());
  EXPECT_EQ(accepted, 0);
  TapOn(popup->AcceptToggle());
  EXPECT_TRUE(popup->AcceptToggle()->IsOn());
  EXPECT_TRUE(popup->AcceptButton()->IsInteractable());
  TapOn(popup->LinkButton());
  EXPECT_FALSE(engine::UrlOpener::Recorded().empty());
  TapOn(popup->AcceptButton());
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(engine::SaveStore::Instance().Load<bool>("is_privacy_policy_accepted", false));
  // Gives the popup time to close before it is looked for.
  Frames(60);
  EXPECT_EQ(Popup(), nullptr);
  // Already accepted: the event is raised again, taking the count from 1 to 2, but no popup
  // appears.
  manager->CheckPrivacyPolicy<PrivacyPolicyPopup>();
  EXPECT_EQ(accepted, 2);
  EXPECT_EQ(Popup(), nullptr);
}

// The geo service's answer, when it has one, comes before the authored stand-in.
TEST_F(PrivacyPolicyTest, TheCountryTheGeoServiceFindsDecides) {
  Start();
  auto* geo = engine::Resources::Load<LocationRemoteSettings>("Settings/Services/LocationRemoteSettings");
  ASSERT_NE(geo, nullptr);
  PrivacyPolicyManager* manager = Manager("");
  geo->defaultValue = GeoDataInfo{GeoDataInfo::SuccessResult, "Germany"};
  manager->CheckPrivacyPolicy<PrivacyPolicyPopup>();
  EXPECT_NE(Popup(), nullptr) << "found in a listed country, though the stand-in names none";
  geo->defaultValue = GeoDataInfo{"fail", ""};  // the shared asset goes back as shipped
}

TEST_F(PrivacyPolicyTest, OtherCountriesGoOnWithoutStoringAnything) {
  Start();
  Manager("Brazil")->CheckPrivacyPolicy<PrivacyPolicyPopup>();
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(Popup(), nullptr);
  // Looks for the key itself, because loading with a default could not tell a missing answer from
  // a stored "no".
  EXPECT_FALSE(engine::SaveStore::Instance().KeyExists("is_privacy_policy_accepted"));
}

TEST_F(PrivacyPolicyTest, ErasingTheDataRemovesOnlyTheGamesFilesAndAsksAgain) {
  Start();
  PrivacyPolicyManager* manager = Manager("Germany");
  // Puts data in the save store, the prefs store and a save file with a name of its own, so that
  // the erasing has something to remove in each.
  manager->SetIsAccepted(true);
  engine::PrefsStore::Instance().SetInt("LoseStreakCounter", 2);
  engine::SaveStore::Instance().Save<int>("NEXT_TO_RECEIVE_INDEX", 3, "DailyRewardPlayerData.es3");
  // Two more files go in by hand: one foreign to the game, which must survive, and a damaged copy
  // of a save, which must go.
  const std::filesystem::path folder = engine::SaveStore::Instance().Directory();
  { std::ofstream(folder / "notes.txt") << "the player's own file"; }
  { std::ofstream(folder / "Progress.es3.corrupt") << "{"; }
  manager->RemoveData();
  for (const char* gone : {"Progress.es3", "DailyRewardPlayerData.es3", "prefs.json", "Progress.es3.corrupt"})
    EXPECT_FALSE(std::filesystem::exists(folder / gone)) << gone;
  EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
  // Deleting files is not enough: the running manager and prefs store must forget too. The -1 is
  // the fallback passed in, so getting it back means the stored 2 is gone.
  EXPECT_FALSE(manager->IsAccepted());
  EXPECT_EQ(engine::PrefsStore::Instance().GetInt("LoseStreakCounter", -1), -1);
  manager->CheckPrivacyPolicy<PrivacyPolicyPopup>();
  EXPECT_NE(Popup(), nullptr);
}

}  // namespace
