// The next skin's percent bar on the win screen: each win fills a step of it, and the win
// that fills it up offers the skin before the player goes on; skipped, the skin is lost and
// another one is offered, taken, it is owned and worn.
#include <gtest/gtest.h>

#include "ScreenScenario.h"
#include "platform/ui/Image.h"
#include "skins/CommonProgressSkinScreen.h"
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/ISkinReward.h"
#include "skins/ProgressSkinUiController.h"
#include "skins/SkinUnlockTypes.h"
#include "ui/ResultWinScreen.h"

namespace ui_test {
namespace {

class SkinProgressOfferTest : public ScreenScenario {
 protected:
  // The first regular level, in the match, its offer `progress` percent on its way.
  ISkinReward* Play(int progress) {
    SaveProgressAt("Level_1", 2);
    Start();
    PressToStart();
    finger.Release(0);
    Frame();
    ISkinReward* offer = DefaultSkinResourceHandler::Instance()->GetProgressSkin();
    EXPECT_NE(offer, nullptr);
    if (offer && progress > 0)
      offer->Collect(SkinValue(progress, SkinGetType::PercentProgress, SkinUnlockTypes::PercentProgress), false);
    return offer;
  }
  ResultWinScreen* Win() {
    Level()->FinishLevel(true);
    EXPECT_TRUE(FramesUntil([] { return Screens()->GetCurrentScreen<ResultWinScreen>() != nullptr; }, 600));
    return Screens()->GetCurrentScreen<ResultWinScreen>();
  }
  static int Progress(const ISkinReward* skin) { return skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value; }
  static CommonProgressSkinScreen* Offer() {
    CommonProgressSkinScreen* popup = Screens()->GetScreen<CommonProgressSkinScreen>();
    return popup && popup->IsActive() ? popup : nullptr;
  }
};

TEST_F(SkinProgressOfferTest, AWinFillsOneStepOfTheBarWithoutAnOffer) {
  ISkinReward* skin = Play(20);
  ASSERT_NE(skin, nullptr);
  ResultWinScreen* win = Win();
  ASSERT_NE(win, nullptr);
  auto* bar = Find<engine::Image>(win, "SkinProgress/Fill");
  ASSERT_NE(bar, nullptr);
  RunUntilRealtime(1.5);
  EXPECT_EQ(Progress(skin), 40) << "one step of 20 for the win";
  EXPECT_NEAR(bar->FillAmount(), 0.4f, 1e-4f);
  EXPECT_EQ(TextAt(win, "SkinProgress/Percent"), "40%");
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_TRUE(win->NextButton()->IsInteractable());
}

TEST_F(SkinProgressOfferTest, TheWinThatFillsTheBarOffersTheSkinAndASkipLosesItForAnother) {
  ISkinReward* skin = Play(80);
  ResultWinScreen* win = Win();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(FramesUntil([] { return Offer() != nullptr; }, 300)) << "the full bar offers its skin";
  EXPECT_EQ(Offer()->Reward(), skin);
  EXPECT_EQ(TextAt(Offer(), "Card/Name"), skin->Text());
  TapOn(Offer()->SkipButton());
  RunUntilRealtime(1.0);
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_EQ(Progress(skin), 0) << "a skipped skin is lost";
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Locked);
  ISkinReward* next = DefaultSkinResourceHandler::Instance()->GetProgressSkin();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, skin) << "and another is offered";
  EXPECT_TRUE(win->IsActive()) << "the player goes on from the win screen";
}

TEST_F(SkinProgressOfferTest, ABarAlreadyFullOffersItsSkinAgain) {
  // A full bar left without an answer (the player went on before the offer) offers again.
  ISkinReward* skin = Play(100);
  ASSERT_NE(Win(), nullptr);
  ASSERT_TRUE(FramesUntil([] { return Offer() != nullptr; }, 300));
  EXPECT_EQ(Offer()->Reward(), skin);
}

TEST_F(SkinProgressOfferTest, ATakenSkinIsOwnedAndWornAndTheBarStartsOnTheNext) {
  ISkinReward* skin = Play(80);
  ASSERT_NE(Win(), nullptr);
  ASSERT_TRUE(FramesUntil([] { return Offer() != nullptr; }, 300));
  // What the get button's rewarded video reports when it has been watched to its end.
  Offer()->OnGetVideoEnded(true);
  RunUntilRealtime(1.0);
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Used) << "owned and worn";
  EXPECT_NE(DefaultSkinResourceHandler::Instance()->GetProgressSkin(), skin);
}

}  // namespace
}  // namespace ui_test
