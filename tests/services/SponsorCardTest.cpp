/*
 * Shows an interstitial as a visible card in the running game and checks that it keeps input from
 * the level until it ends. The card is reached through the current advertisement, and the
 * presentation is switched from instant to card once the game has started.
 */
#include <gtest/gtest.h>

#include "../scenario/GameScenario.h"
#include "platform/ui/Text.h"
#include "services/AdvertisementManager.h"
#include "services/LocalAdvertisement.h"
#include "services/NetworkManager.h"
#include "services/SponsorCard.h"

namespace {

class SponsorCardTest : public scenario::GameScenario {
 protected:
  void TearDown() override {
    GameScenario::TearDown();
    // The presentation is set on the class, so it would otherwise stay on Card for later tests.
    LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Instant);
  }
  // Null as well when the current advertisement is not the local one.
  SponsorCard* Card() const {
    auto* network = dynamic_cast<LocalAdvertisement*>(AdvertisementManager::Instance()->CurrentAdvertisement());
    return network ? network->ShownCard() : nullptr;
  }
};

}  // namespace

TEST_F(SponsorCardTest, AnInterstitialCardCoversTheGameUntilItEnds) {
  SaveProgress(1, 0, 3);
  options.language = "de";
  Start();
  LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Card);
  NetworkManager::Instance()->SetSource([] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
  AdvertisementManager* ads = AdvertisementManager::Instance();
  ASSERT_TRUE(FramesUntil([&] { return ads->IsInterstitialReady(); }, 900));
  std::optional<bool> heard;
  ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  ASSERT_NE(Card(), nullptr);
  Frame();
  // The card speaks the player's language and counts down.
  std::vector<std::string> texts;
  for (engine::Text* text : Card()->gameObject()->GetComponentsInChildren<engine::Text>(false)) texts.push_back(text->GetText());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "WERBEPAUSE"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Endet in 4"), texts.end());

  // A press on the game's input area under the card does not start the level.
  PressToStart();
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::Menu);
  // Lifts the finger that is still down, so the later PressToStart is a new press.
  finger.Release(0);
  ASSERT_TRUE(FramesUntil([&] { return heard.has_value(); }, 600));
  EXPECT_EQ(heard, true);
  Frames(2);
  // The same press now starts the level, which shows that the card was what stopped it before.
  PressToStart();
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::Match);
}
