/*
 * Runs the chest room screen on a small layout built in JSON, with a rig supplying the keys, coins
 * and rewards. The fixture sets up the rig, writes the screen template and lets a screens manager
 * load it; the tests then show the popup and tap the centres of its buttons. A subclass of the
 * screen counts closings in place of carrying them out, so a test can tell how often a room was
 * ended. A derived fixture loads the same layout with an empty slot list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../finish/ChestRoomRig.h"
#include "ScreensTestRig.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/ChestRoomScreen.h"

namespace ui_test {

// Counts the rooms it closes in the chest-room manager.
class CountingChestRoom : public ChestRoomScreen {
  ENGINE_TYPE(CountingChestRoom)

 public:
  // Rises by one for each closing, so a missing close and a doubled one both show.
  int finished = 0;

 protected:
  // The base method is not called, so a closing ends at the counter.
  void FinishChestRoom() override { ++finished; }
};

namespace {

using engine::Json;

// Buttons stand apart so a tap finds the one it aims at.
Json ButtonNode(const std::string& name, float y) {
  // The buttons are 120 high and the callers place them at least 200 apart, which leaves a gap of
  // 80 or more. Overlapping buttons could take each other's taps.
  return Json{{"name", name},
              {"components", Json::array({Json{{"type", "RectTransform"},
                                               {"fields", {{"sizeDelta", {300, 120}}, {"anchoredPosition", {0, y}}}}},
                                          Json{{"type", "Image"}}, Json{{"type", "Button"}}})}};
}

// A face-down slot beside the others at height 600.
Json SlotNode(const std::string& name, float x) {
  // Slots are 250 wide and stand 300 apart, so 50 stays free between neighbours. The element names
  // its own node as its button, so the whole slot takes the tap.
  return Json{{"name", name},
              {"components", Json::array({Json{{"type", "RectTransform"},
                                               {"fields", {{"sizeDelta", {250, 120}}, {"anchoredPosition", {x, 600}}}}},
                                          Json{{"type", "Image"}}, Json{{"type", "Button"}},
                                          Json{{"type", "ChestRoomElementBase"}, {"fields", {{"_button", name}}}}})}};
}

class ChestRoomScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Registered before the template is loaded, because the JSON refers to the component by this
    // name.
    engine::TypeRegistry::AddComponent<CountingChestRoom>("CountingChestRoom");
    // One slot a turn, two turns more for videos.
    chest = std::make_unique<chest_test::ChestRoomRig>();
    // One slot at the start and two attempts of one slot each make 1 + 2 x 1 = 3, as many as the
    // layout has.
    chest->Settings({{"StartOpenSlotsCount", 1}, {"OpenSlotsCountPerAttempt", 1}, {"UnlockAttempts", 2},
                     {"BestRewardAttemptIndexMin", 2}, {"BaseRewards", {"@Coins50"}}});
    // The node names matter: the fields below refer to these children by name or path. The
    // no-thanks element waits 0.5 seconds and fades for 0.2, so it is fully shown after 0.7
    // seconds, and it starts only when told to.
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
         Json{{"name", "Keys"}, {"components", Json::array({Json{{"type", "RectTransform"}}})}},
         SlotNode("Slot0", -300), SlotNode("Slot1", 0), SlotNode("Slot2", 300)});
    // The virtual call reaches a derived fixture's override because it is made from SetUp and not
    // from a constructor. Only the list changes; the slot nodes stay in the layout.
    const Json slots = WithSlots() ? Json::array({"Slot0", "Slot1", "Slot2"}) : Json::array();
    Json fields = {{"_continueButton", "Continue"},
                   {"_rewardedKeysButton", "MoreKeys"},
                   {"_noThanksButton", "NoThanks/Button"},
                   {"_noThanksShowUiElement", "NoThanks"},
                   {"_hasRewardContinueElementsSwitcher", {{"enabledSceneObjects", Json::array({"Continue"})}}},
                   {"_noRewardContinueElementsSwitcher", {{"enabledSceneObjects", Json::array({"Continue"})},
                                                          {"disabledSceneObjects", Json::array({"MoreKeys"})}}},
                   {"_canSpendKeysSwitcher", {{"enabledSceneObjects", Json::array({"Keys"})}}},
                   {"_addKeysText", "AddKeys"},
                   {"_addKeysTextFormat", "+{0} keys"},
                   {"_chestRoomElements", slots}};
    std::string id = WriteScreen("CountingChestRoom", ScreenTemplate("CountingChestRoom", fields, children));
    screens = MakeManager({id});
    room = screens->GetScreen<CountingChestRoom>();
    ASSERT_NE(room, nullptr);
  }
  // The path must name an existing child, since the result of the search is used without a null
  // check.
  engine::GameObject* Child(const std::string& path) { return room->transform()->Find(path)->gameObject(); }

  void TearDown() override {
    // The rig was made after the base set-up, so it goes before the base is torn down.
    chest.reset();
    ScreensTest::TearDown();
  }
  // A broken screen file lists no slots.
  virtual bool WithSlots() const { return true; }
  void Tap(const std::string& path) { TapAt(CentreOf(Child(path)->GetComponent<engine::Button>())); }

  std::unique_ptr<chest_test::ChestRoomRig> chest;
  // Neither pointer is owned here: the room is borrowed from the manager, and nothing in the
  // fixture deletes them.
  ScreensManager* screens = nullptr;
  CountingChestRoom* room = nullptr;
};

TEST_F(ChestRoomScreenTest, OnlyHidesAfterAShowingCloseTheRoom) {
  EXPECT_EQ(room->finished, 0) << "the hide that follows creation closes no room";
  // The text is already filled in before the popup is first shown.
  EXPECT_EQ(Child("AddKeys")->GetComponent<engine::Text>()->GetText(), "+1 keys");
  screens->ShowPopup<CountingChestRoom>();
  EXPECT_EQ(room->finished, 0);
  // Once the slots are used up the continue button closes the popup, and that the room.
  room->BaseSlotsOver();
  // No slot was opened: the call above puts the screen in its final state directly. The tap then
  // covers the way from the button through the hidden popup to the closed room.
  TapAt(CentreOf(Child("Continue")->GetComponent<engine::Button>()));
  EXPECT_FALSE(room->IsActive());
  EXPECT_EQ(room->finished, 1);
  room->InvokeHideCallback();  // nothing pending: nothing more
  EXPECT_EQ(room->finished, 1);
  // A second showing arms the closing again, and hiding the popup through the manager counts just
  // as the button did: 1 + 1 = 2.
  screens->ShowPopup<CountingChestRoom>();
  screens->HidePopup<CountingChestRoom>();
  EXPECT_EQ(room->finished, 2);
}

TEST_F(ChestRoomScreenTest, TappedSlotsPayAndTheWaysOutAppearAsTheSlotsRunOut) {
  // All three keys go on entry, yet the settings let only one slot be opened at the start.
  chest->GiveKeys(3);
  screens->ShowPopup<CountingChestRoom>();
  EXPECT_EQ(chest->Keys(), 0) << "the keys are spent as the room opens";
  // Shown with nothing open yet: no way out but the slots, and a key to spend.
  EXPECT_FALSE(Child("Continue")->ActiveSelf());
  EXPECT_TRUE(Child("Keys")->ActiveSelf());
  auto* noThanks = Child("NoThanks")->GetComponent<engine::CanvasGroup>();
  auto* slot0 = Child("Slot0")->GetComponent<ChestRoomElementBase>();
  EXPECT_EQ(slot0->Index, 0);
  EXPECT_EQ(Child("Slot2")->GetComponent<ChestRoomElementBase>()->Index, 2);

  Tap("Slot0");
  EXPECT_TRUE(slot0->IsOpened());
  EXPECT_EQ(slot0->Reward(), chest->Reward("Coins50"));
  EXPECT_EQ(chest->Coins(), 50) << "a slot without a flight pays at once";
  EXPECT_FALSE(Child("Keys")->ActiveSelf());
  EXPECT_TRUE(Child("Continue")->ActiveSelf());
  // Opening the last allowed slot starts the delay, so the element is still invisible right after
  // the tap. The 0.8 seconds run next are just longer than the 0.7 it needs.
  EXPECT_EQ(noThanks->Alpha(), 0.f);
  RunSeconds(0.8);
  EXPECT_EQ(noThanks->Alpha(), 1.f);
  EXPECT_TRUE(noThanks->Interactable());
  Tap("Slot0");  // opened: taps do nothing
  Tap("Slot1");  // no key left: nothing opens
  EXPECT_FALSE(Child("Slot1")->GetComponent<ChestRoomElementBase>()->IsOpened());
  // Still the first slot's 50: neither the repeated tap nor the tap without a key has paid.
  EXPECT_EQ(chest->Coins(), 50);

  Tap("MoreKeys");  // the video plays through and one more slot comes in
  // With a slot to open again, the ways out are withdrawn, and the no-thanks element follows
  // within two frames.
  EXPECT_FALSE(Child("Continue")->ActiveSelf());
  EXPECT_TRUE(Child("Keys")->ActiveSelf());
  RunFrames(2);
  EXPECT_EQ(noThanks->Alpha(), 0.f);
  EXPECT_FALSE(noThanks->Interactable());
  Tap("Slot1");
  // The second and last attempt. It has to come after Slot1 has used up the first one.
  Tap("MoreKeys");
  Tap("Slot2");  // the last slot holds the prize
  EXPECT_EQ(Child("Slot2")->GetComponent<ChestRoomElementBase>()->Reward(), chest->Reward("Coins1000"));
  // The two ordinary slots pay 50 each and the prize 1000: 50 + 50 + 1000 = 1100.
  EXPECT_EQ(chest->Coins(), 1100);
  EXPECT_TRUE(Child("Continue")->ActiveSelf());
  // Both attempts are used up, so no further video is offered and only the continue button is
  // left.
  EXPECT_FALSE(Child("MoreKeys")->ActiveSelf());
  Tap("Continue");
  EXPECT_FALSE(room->IsActive());
}

// Reuses the whole set-up and differs only in the slot list given to the screen.
class ChestRoomWithoutSlotsTest : public ChestRoomScreenTest {
 protected:
  bool WithSlots() const override { return false; }
};

TEST_F(ChestRoomWithoutSlotsTest, KeepsTheKeysAndLetsThePlayerStraightOut) {
  chest->GiveKeys(3);
  screens->ShowPopup<CountingChestRoom>();
  // With no slot to open, the keys are not spent on entry, unlike in the room with slots.
  EXPECT_EQ(chest->Keys(), 3);
  EXPECT_FALSE(Child("Keys")->ActiveSelf());
  // The exit is there from the first moment, since a player with nothing to tap could not
  // otherwise leave.
  EXPECT_TRUE(Child("Continue")->ActiveSelf());
  Tap("Continue");
  EXPECT_FALSE(room->IsActive());
  // Checked again after closing, because leaving must not take the keys either.
  EXPECT_EQ(chest->Keys(), 3);
}

}  // namespace
}  // namespace ui_test
