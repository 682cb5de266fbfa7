// The percent-progress bar: a step per showing, the fill animation in real time, the full bar
// and the skin forfeited when a full bar is left without taking it.
#include "SkinTestHelpers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skins/ProgressSkinUiController.h"

namespace skins_test {
namespace {

class ProgressSkinUiControllerTest : public SkinStoreFixture {
 protected:
  void SetUp() override {
    SkinStoreFixture::SetUp();
    AddSkin(SkinFields("rookie", "MainCurrency", 0));
    AddSkin(SkinFields("astronaut", "PercentProgress", 100));
    AddSkin(SkinFields("zombie", "PercentProgress", 100));
    store = Store({"astronaut", "zombie"});
    bar = CreateWith<engine::Image>("Bar");
    label = CreateWith<engine::Text>("Label");
    engine::GameObject::Create("Empty");
    engine::GameObject::Create("Full");
    controller = CreateWith<ProgressSkinUiController>("Progress");
    EXPECT_TRUE(ApplyFields(controller, {{"_progressImage", "Bar"},
                                         {"_progressText", "Label"},
                                         {"_animationDelayToFill", 0.5},
                                         {"_animationFillTime", 1.0},
                                         {"_completedProgressSwitcher",
                                          {{"enabledSceneObjects", {"Full"}}, {"disabledSceneObjects", engine::Json::array()}}},
                                         {"_emptyRewardSwitcher",
                                          {{"enabledSceneObjects", {"Empty"}}, {"disabledSceneObjects", engine::Json::array()}}}})
                    .empty());
  }
  ISkinReward* Offer() { return store->GetProgressSkin(); }
  void Gather(ISkinReward* skin, int percent) {
    skin->Collect(SkinValue(percent, SkinGetType::PercentProgress, SkinUnlockTypes::PercentProgress), false);
  }
  engine::GameObject* Named(const char* name) { return engine::GameObject::Find(name); }

  DefaultSkinResourceHandler* store = nullptr;
  engine::Image* bar = nullptr;
  engine::Text* label = nullptr;
  ProgressSkinUiController* controller = nullptr;
};

TEST_F(ProgressSkinUiControllerTest, TheLastStepFillsTheBarCountingUpInRealTimeAndReportsTheFullBar) {
  ISkinReward* skin = Offer();
  Gather(skin, 80);
  controller->SetReward(skin);
  controller->Show();
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.8f);
  EXPECT_EQ(label->GetText(), "80%");
  int filled = 0;
  const auto id = controller->OnCompleteFilling.Subscribe([&] { ++filled; });
  controller->AddProgress();
  EXPECT_TRUE(controller->IsTargetCompleted());
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Locked) << "a full bar does not take the skin by itself";

  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.8f) << "the fill waits for its delay";
  RunSeconds(0.6);
  EXPECT_GT(bar->FillAmount(), 0.8f);
  EXPECT_LT(bar->FillAmount(), 1.f);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.f);
  EXPECT_EQ(label->GetText(), "100%");
  EXPECT_EQ(filled, 1);
  EXPECT_TRUE(controller->IsCompleted());
  EXPECT_TRUE(Named("Full")->ActiveSelf());
  controller->OnCompleteFilling.Unsubscribe(id);
}

TEST_F(ProgressSkinUiControllerTest, ProgressPastTheRequirementReadsAsAFullBarOfOneHundred) {
  ISkinReward* skin = Offer();
  Gather(skin, 120);
  controller->SetReward(skin);
  controller->Show();
  EXPECT_EQ(label->GetText(), "100%");
  EXPECT_TRUE(controller->IsCompleted());
}

TEST_F(ProgressSkinUiControllerTest, LeavingAFullBarWithoutAPopupForfeitsTheSkinAndOffersAnother) {
  ISkinReward* skin = Offer();
  Gather(skin, 100);
  controller->SetReward(skin);
  controller->Show();
  controller->Hide();
  EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 0);
  EXPECT_NE(Offer(), skin);
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Locked);
}

TEST_F(ProgressSkinUiControllerTest, TheShopsStripShowsTheStoresOfferAndLeavesAFullBarAlone) {
  ISkinReward* skin = Offer();
  Gather(skin, 100);
  EXPECT_TRUE(ApplyFields(controller, {{"_useStoreOffer", true}}).empty());
  controller->Initialize(nullptr);
  EXPECT_EQ(controller->Reward(), skin);
  controller->Show();
  EXPECT_TRUE(controller->IsCompleted());
  controller->Hide();
  EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 100);
  EXPECT_EQ(Offer(), skin);
}

TEST_F(ProgressSkinUiControllerTest, AWatchedVideoTakesTheSkinAsPercentProgress) {
  ISkinReward* skin = Offer();
  controller->SetReward(skin);
  controller->Show();
  controller->OnAddSkinVideoEnded(false);
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Locked);
  controller->OnAddSkinVideoEnded(true);
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Unlocked);
  EXPECT_EQ(skin->UnlockType(), "percent_progress");
}

TEST_F(ProgressSkinUiControllerTest, WithoutASkinOnlyTheEmptyObjectsShow) {
  controller->Show();
  EXPECT_TRUE(Named("Empty")->ActiveSelf());
  controller->AddProgress();
  EXPECT_FALSE(controller->IsCollected());
  for (ISkinReward* skin : store->AvailableSkins())
    EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 0);
}

}  // namespace
}  // namespace skins_test
