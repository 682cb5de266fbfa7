// The percent-progress bar: a step per showing, the fill animation in real time, the full bar
// and the skin forfeited when a full bar is left without taking it.
#include "SkinTestHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skins/ProgressSkinUiController.h"

namespace skins_test {
namespace {

// One controller over a store with a free skin and two percent-progress skins that need 100 each.
// A test usually takes the store's offer, gathers progress on it, hands it over with SetReward and
// then calls Show. AddProgress, Hide and the video results are what change the skin afterwards.
class ProgressSkinUiControllerTest : public SkinStoreFixture {
 protected:
  void SetUp() override {
    SkinStoreFixture::SetUp();
    AddSkin(SkinFields("rookie", "MainCurrency", 0));
    AddSkin(SkinFields("astronaut", "PercentProgress", 100));
    AddSkin(SkinFields("zombie", "PercentProgress", 100));
    // The skins are added before the store is made, and the ids passed here are the ones it may
    // offer for percent progress.
    store = Store({"astronaut", "zombie"});
    bar = CreateWith<engine::Image>("Bar");
    label = CreateWith<engine::Text>("Label");
    // The controller's fields refer to scene objects by name, so the bar, the label and both of
    // these have to exist before the fields are applied.
    engine::GameObject::Create("Empty");
    engine::GameObject::Create("Full");
    controller = CreateWith<ProgressSkinUiController>("Progress");
    // With a delay of 0.5 and a fill time of 1.0 the animation ends 1.5 seconds after it starts.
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
  // Adds to what the skin already has. Reaching 100 this way completes the progress but leaves the
  // skin locked.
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
  // Subscribed before AddProgress, so that the event cannot be missed.
  const auto id = controller->OnCompleteFilling.Subscribe([&] { ++filled; });
  // One step is worth 20 here: it takes the skin from 80 to its requirement of 100.
  controller->AddProgress();
  EXPECT_TRUE(controller->IsTargetCompleted());
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Locked) << "a full bar does not take the skin by itself";

  // The three waits end at 0.4, 1.0 and 2.0 seconds: before the delay of 0.5 is over, halfway
  // through the fill, and after its end at 1.5.
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.8f) << "the fill waits for its delay";
  RunSeconds(0.6);
  EXPECT_GT(bar->FillAmount(), 0.8f);
  EXPECT_LT(bar->FillAmount(), 1.f);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.f);
  EXPECT_EQ(label->GetText(), "100%");
  // Frames went on after the bar was full, so a count of 1 also shows that the event is not
  // repeated.
  EXPECT_EQ(filled, 1);
  EXPECT_TRUE(controller->IsCompleted());
  EXPECT_TRUE(Named("Full")->ActiveSelf());
  // The handler writes to a local variable, and the controller outlives this test body.
  controller->OnCompleteFilling.Unsubscribe(id);
}

TEST_F(ProgressSkinUiControllerTest, ProgressPastTheRequirementReadsAsAFullBarOfOneHundred) {
  ISkinReward* skin = Offer();
  Gather(skin, 120);
  controller->SetReward(skin);
  controller->Show();
  // The stored progress is 120 of 100; the label stops at the full bar.
  EXPECT_EQ(label->GetText(), "100%");
  EXPECT_TRUE(controller->IsCompleted());
}

TEST_F(ProgressSkinUiControllerTest, LeavingAFullBarWithoutAPopupForfeitsTheSkinAndOffersAnother) {
  ISkinReward* skin = Offer();
  Gather(skin, 100);
  controller->SetReward(skin);
  controller->Show();
  // Hiding is what forfeits here: the bar is full and nothing took the skin in between. Its
  // progress returns to 0 and the store moves on to the other skin.
  controller->Hide();
  EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 0);
  EXPECT_NE(Offer(), skin);
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Locked);
}

TEST_F(ProgressSkinUiControllerTest, TheShopsStripShowsTheStoresOfferAndLeavesAFullBarAlone) {
  ISkinReward* skin = Offer();
  Gather(skin, 100);
  // Set before Initialize, which then takes the reward from the store, so no SetReward is needed.
  EXPECT_TRUE(ApplyFields(controller, {{"_useStoreOffer", true}}).empty());
  controller->Initialize(nullptr);
  EXPECT_EQ(controller->Reward(), skin);
  controller->Show();
  EXPECT_TRUE(controller->IsCompleted());
  controller->Hide();
  // With the store's offer a Hide does not forfeit: the progress of 100 and the offer both stay,
  // unlike in the test above.
  EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 100);
  EXPECT_EQ(Offer(), skin);
}

TEST_F(ProgressSkinUiControllerTest, AWatchedVideoTakesTheSkinAsPercentProgress) {
  ISkinReward* skin = Offer();
  controller->SetReward(skin);
  controller->Show();
  // A video that was broken off must leave the skin as it was; the same call with true takes it
  // although no progress was gathered.
  controller->OnAddSkinVideoEnded(false);
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Locked);
  controller->OnAddSkinVideoEnded(true);
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Unlocked);
  EXPECT_EQ(skin->UnlockType(), "percent_progress");
}

TEST_F(ProgressSkinUiControllerTest, WithoutASkinOnlyTheEmptyObjectsShow) {
  controller->Show();
  EXPECT_TRUE(Named("Empty")->ActiveSelf());
  // There is no reward to add to, so the step must do nothing, and the skins in the store must not
  // receive it either.
  controller->AddProgress();
  EXPECT_FALSE(controller->IsCollected());
  for (ISkinReward* skin : store->AvailableSkins())
    EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 0);
}

// The bar's buttons ask for a rewarded video with the settings' placements: a step more, or
// the skin at once; a video not watched to the end changes nothing.
class VideoProgressSkinUiController : public ProgressSkinUiController {
  ENGINE_TYPE(VideoProgressSkinUiController)

 public:
  bool watched = true;
  std::vector<std::string> asked;

 protected:
  // Answers within the click itself with the prepared result and notes the placement, so neither
  // an ad manager nor extra frames are needed.
  void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) override {
    asked.push_back(placement);
    onResult(watched);
  }
};

// One row names the button to press, whether its video is watched to the end, and the placement,
// progress and skin state expected after that.
struct AdButtonCase {
  const char* name;
  const char* button;
  bool watched;
  const char* placement;
  // Rows start from 40: a paid step gives 40 + 20 = 60, an unpaid click leaves 40, and a skin that
  // was taken reads 0 because its progress is dropped.
  int progressAfter;
  SkinState stateAfter;
};

// Adds a second controller with buttons to the base fixture's scene. The base SetUp must run
// first, since it makes the bar and the label that both controllers refer to.
class ProgressSkinAdButtonsTest : public ProgressSkinUiControllerTest, public ::testing::WithParamInterface<AdButtonCase> {
 protected:
  void SetUp() override {
    ProgressSkinUiControllerTest::SetUp();
    // Like the bar, the buttons are found by name and have to exist before the fields are applied.
    engine::GameObject::Create("MoreButton")->AddComponent<engine::Button>();
    engine::GameObject::Create("TakeButton")->AddComponent<engine::Button>();
    buttons = CreateWith<VideoProgressSkinUiController>("ProgressWithButtons");
    buttons->watched = GetParam().watched;
    EXPECT_TRUE(ApplyFields(buttons, {{"_progressImage", "Bar"},
                                      {"_progressText", "Label"},
                                      {"_addProgressButton", "MoreButton"},
                                      {"_addSkinButton", "TakeButton"}})
                    .empty());
  }
  VideoProgressSkinUiController* buttons = nullptr;
};

TEST_P(ProgressSkinAdButtonsTest, AButtonGivesWhatItsVideoPays) {
  ISkinReward* skin = Offer();
  Gather(skin, 40);
  buttons->SetReward(skin);
  buttons->Show();
  engine::GameObject::Find(GetParam().button)->GetComponent<engine::Button>()->OnClick().Invoke();
  // Comparing the whole list checks that one click asks once and with the right placement.
  EXPECT_EQ(buttons->asked, std::vector<std::string>{GetParam().placement});
  EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, GetParam().progressAfter);
  EXPECT_EQ(skin->CurrentSkinState(), GetParam().stateAfter);
  // An unlock type is expected only in the row where the skin was really taken.
  if (GetParam().stateAfter != SkinState::Locked) EXPECT_EQ(skin->UnlockType(), "percent_progress");
  buttons->Hide();
  // Hidden, the buttons ask for nothing more.
  engine::GameObject::Find(GetParam().button)->GetComponent<engine::Button>()->OnClick().Invoke();
  // The second click came after Hide, so a count that is still 1 shows the buttons no longer
  // react.
  EXPECT_EQ(buttons->asked.size(), 1u);
}

// The row's first field becomes the test name, so it may hold letters and digits only and must be
// unique in the list.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ProgressSkinAdButtonsTest,
    ::testing::Values(AdButtonCase{"AStepForAVideo", "MoreButton", true, "add_skin_progress_screen", 60, SkinState::Locked},
                      AdButtonCase{"TheSkinForAVideo", "TakeButton", true, "add_skin_screen", 0, SkinState::Unlocked},
                      AdButtonCase{"NoStepWithoutTheVideo", "MoreButton", false, "add_skin_progress_screen", 40, SkinState::Locked},
                      AdButtonCase{"NoSkinWithoutTheVideo", "TakeButton", false, "add_skin_screen", 40, SkinState::Locked}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a game ad manager no video plays, so the buttons change nothing.
TEST_F(ProgressSkinUiControllerTest, WithoutAnAdManagerTheButtonsChangeNothing) {
  // Uses the plain controller, whose ShowRewardedVideo is not replaced, so the click takes the
  // game's own path.
  engine::GameObject::Create("MoreButton")->AddComponent<engine::Button>();
  EXPECT_TRUE(ApplyFields(controller, {{"_addProgressButton", "MoreButton"}}).empty());
  ISkinReward* skin = Offer();
  Gather(skin, 40);
  controller->SetReward(skin);
  controller->Show();
  engine::GameObject::Find("MoreButton")->GetComponent<engine::Button>()->OnClick().Invoke();
  // Leaves time for a result that comes some frames after the click.
  RunSeconds(0.1);
  EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 40);
}

}  // namespace
}  // namespace skins_test
