#include <gtest/gtest.h>

#include "ScreensTestRig.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/ChestRoomScreen.h"

namespace ui_test {

// Counts the rooms it closes in the chest-room manager.
class CountingChestRoom : public ChestRoomScreen {
  ENGINE_TYPE(CountingChestRoom)

 public:
  int finished = 0;

 protected:
  void FinishChestRoom() override { ++finished; }
};

namespace {

using engine::Json;

// Buttons stand apart so a tap finds the one it aims at.
Json ButtonNode(const std::string& name, float y) {
  return Json{{"name", name},
              {"components", Json::array({Json{{"type", "RectTransform"},
                                               {"fields", {{"sizeDelta", {300, 120}}, {"anchoredPosition", {0, y}}}}},
                                          Json{{"type", "Image"}}, Json{{"type", "Button"}}})}};
}

class ChestRoomScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::TypeRegistry::AddComponent<CountingChestRoom>("CountingChestRoom");
    Json children = Json::array(
        {ButtonNode("Continue", -400), ButtonNode("MoreKeys", -200),
         Json{{"name", "NoThanks"},
              {"components", Json::array({Json{{"type", "RectTransform"}}, Json{{"type", "CanvasGroup"}},
                                          Json{{"type", "DelayedShowUiElement"},
                                               {"fields", {{"_isAutomaticControl", false},
                                                           {"_delayToShowButton", 0.5},
                                                           {"_durationToShowButton", 0.2}}}}})},
              {"children", Json::array({ButtonNode("Button", 300)})}},
         Json{{"name", "AddKeys"}, {"components", Json::array({Json{{"type", "RectTransform"}}, Json{{"type", "Text"}}})}},
         Json{{"name", "Keys"}, {"components", Json::array({Json{{"type", "RectTransform"}}})}}});
    Json fields = {{"_continueButton", "Continue"},
                   {"_rewardedKeysButton", "MoreKeys"},
                   {"_noThanksButton", "NoThanks/Button"},
                   {"_noThanksShowUiElement", "NoThanks"},
                   {"_hasRewardContinueElementsSwitcher", {{"enabledSceneObjects", Json::array({"Continue"})}}},
                   {"_noRewardContinueElementsSwitcher", {{"enabledSceneObjects", Json::array({"Continue"})},
                                                          {"disabledSceneObjects", Json::array({"MoreKeys"})}}},
                   {"_canSpendKeysSwitcher", {{"enabledSceneObjects", Json::array({"Keys"})}}},
                   {"_addKeysText", "AddKeys"},
                   {"_addKeysTextFormat", "+{0} keys"}};
    std::string id = WriteScreen("CountingChestRoom", ScreenTemplate("CountingChestRoom", fields, children));
    screens = MakeManager({id});
    room = screens->GetScreen<CountingChestRoom>();
    ASSERT_NE(room, nullptr);
  }
  engine::GameObject* Child(const std::string& path) { return room->transform()->Find(path)->gameObject(); }

  ScreensManager* screens = nullptr;
  CountingChestRoom* room = nullptr;
};

TEST_F(ChestRoomScreenTest, OnlyHidesAfterAShowingCloseTheRoom) {
  EXPECT_EQ(room->finished, 0) << "the hide that follows creation closes no room";
  EXPECT_EQ(Child("AddKeys")->GetComponent<engine::Text>()->GetText(), "+3 keys");
  screens->ShowPopup<CountingChestRoom>();
  EXPECT_EQ(room->finished, 0);
  // Once the slots are used up the continue button closes the popup, and that the room.
  room->BaseSlotsOver();
  TapAt(CentreOf(Child("Continue")->GetComponent<engine::Button>()));
  EXPECT_FALSE(room->IsActive());
  EXPECT_EQ(room->finished, 1);
  room->InvokeHideCallback();  // nothing pending: nothing more
  EXPECT_EQ(room->finished, 1);
  screens->ShowPopup<CountingChestRoom>();
  screens->HidePopup<CountingChestRoom>();
  EXPECT_EQ(room->finished, 2);
}

TEST_F(ChestRoomScreenTest, TheWaysOutAppearAsTheSlotsRunOut) {
  screens->ShowPopup<CountingChestRoom>();
  // Shown with nothing open yet: no way out but the slots, and no keys to spend.
  EXPECT_FALSE(Child("Continue")->ActiveSelf());
  EXPECT_FALSE(Child("Keys")->ActiveSelf());
  auto* noThanks = Child("NoThanks")->GetComponent<engine::CanvasGroup>();

  room->BaseSlotsOver();
  EXPECT_TRUE(Child("Continue")->ActiveSelf());
  EXPECT_EQ(noThanks->Alpha(), 0.f);
  RunSeconds(0.8);
  EXPECT_EQ(noThanks->Alpha(), 1.f);
  EXPECT_TRUE(noThanks->Interactable());

  room->SlotsAdded();
  EXPECT_FALSE(Child("Continue")->ActiveSelf());
  RunFrames(2);
  EXPECT_EQ(noThanks->Alpha(), 0.f);
  EXPECT_FALSE(noThanks->Interactable());

  room->AdditionalSlotsOver();
  EXPECT_TRUE(Child("Continue")->ActiveSelf());
  EXPECT_FALSE(Child("MoreKeys")->ActiveSelf());
}

}  // namespace
}  // namespace ui_test
