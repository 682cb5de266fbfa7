// The bonus level of the first regular location played to its end with three keys in hand:
// the crowd merges at the giant chest, the leader bursts it open, the win pays the bonus
// reward, and the chest room opens with the keys and pays what its slots hold.
#include <gtest/gtest.h>

#include "ScreenScenario.h"
#include "finish/ChestFinishController.h"
#include "finish/ChestRoomManager.h"
#include "levels/LevelTypes.h"
#include "resources/KeysCurrencyHandler.h"
#include "resources/MainMoneyHandler.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Screen.h"
#include "ui/ChestRoomElement3d.h"
#include "ui/ChestRoomScreen.h"
#include "ui/ChestRoomStage.h"
#include "ui/ResultWinScreen.h"

namespace ui_test {
namespace {

using Ardmoss::ResourcesFramework::KeysCurrencyHandler;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

// Adds nothing to the shared scenario; it gives the test a suite name of its own.
class ChestLevelTest : public ScreenScenario {};

TEST_F(ChestLevelTest, ThreeKeysAtTheChestLevelOpenTheChestRoomAndItsSlotsPay) {
  SaveProgress(1, 5);
  Start();
  ASSERT_EQ(Level()->LevelName(), "Bonus_1");
  ASSERT_EQ(Level()->LevelType(), LevelTypes::Bonus);
  // The cast gives null for any other kind of finish, and the test stops there because all later
  // steps need the chest.
  auto* chest = dynamic_cast<ChestFinishController*>(Level()->FinishController());
  ASSERT_NE(chest, nullptr) << "a bonus level ends on the chest";
  // Added on top of whatever balance is there, which is why the later check asks for at least
  // three keys and not exactly three.
  KeysCurrencyHandler::Instance()->AddResource(3);

  PressToStart();
  ASSERT_TRUE(FramesUntil([&] { return Level()->CurrentLevelState() == LevelState::PreFinish; }, 60 * 60));
  finger.Release(0);
  ASSERT_TRUE(FramesUntil([&] { return chest->IsChestOpened(); }, 60 * 20)) << "the leader never reached the chest";
  // The leader opens the chest only after the crowd has merged, so an opened chest implies a
  // completed union.
  EXPECT_TRUE(chest->IsUnionCompleted());
  ASSERT_TRUE(FramesUntil([&] { return Level()->CurrentLevelState() == LevelState::FinishedWin; }, 60 * 5));
  EXPECT_EQ(Level()->CoinsMultiplier(), 1.f) << "the chest leaves the multiplier alone";

  ASSERT_TRUE(FramesUntil([] { return Screens()->GetCurrentScreen<ResultWinScreen>() != nullptr; }, 600));
  // Read before the tap, because entering the room spends the keys and would hide how many there
  // were.
  const int keysBefore = KeysCurrencyHandler::Instance()->Balance();
  ASSERT_GE(keysBefore, 3);
  TapOn(Screens()->GetCurrentScreen<ResultWinScreen>()->NextButton());
  // The screen can be fetched while it is still hidden, so the wait below watches its active flag
  // and not the pointer.
  ChestRoomScreen* room = Screens()->GetScreen<ChestRoomScreen>();
  ASSERT_TRUE(FramesUntil([&] { return room->IsActive(); }, 600)) << "the chest room did not open";
  EXPECT_EQ(KeysCurrencyHandler::Instance()->Balance(), 0) << "every key is spent on entry";
  RunUntilRealtime(1.0);

  // Each slot is a 3D chest of the room's set, standing behind its slot on screen, shut.
  ChestRoomStage* stage = room->GetComponent<ChestRoomStage>();
  ASSERT_NE(stage, nullptr);
  engine::Camera* setCamera = stage->StageCamera();
  ASSERT_NE(setCamera, nullptr);
  for (const auto& ref : room->ChestRoomElements()) {
    auto* slot = dynamic_cast<ChestRoomElement3d*>(ref.Get());
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->Chest() && slot->Chest()->ActiveInHierarchy());
    // The chest is projected through the set's own camera and must fall within one pixel of the
    // slot's centre. A slot at x = 100 with a width of 50 has its centre at 125.
    const engine::Rect rect = slot->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vector3 onScreen = setCamera->WorldToScreenPoint(slot->Chest()->transform()->Position());
    EXPECT_NEAR(onScreen.x, rect.x + rect.width * 0.5f, 1.f);
    EXPECT_NEAR(onScreen.y, rect.y + rect.height * 0.5f, 1.f);
    // The depth is checked apart from x and y, since a point behind the camera can still project
    // onto plausible screen coordinates.
    EXPECT_GT(onScreen.z, 0.f) << "in front of the set's camera";
    EXPECT_TRUE(slot->ChestAnimator()->GetCurrentStateInfo().IsName("Shut"));
  }
  EXPECT_GT(setCamera->Depth(), engine::Camera::Main()->Depth()) << "the set is drawn over the game";

  // Read with the room open and before the first slot is tapped, so that the difference at the end
  // is what the slots paid.
  const int coinsBefore = MainMoneyHandler::Instance()->Balance();
  int opened = 0;
  for (const auto& slot : room->ChestRoomElements()) {
    // Three keys open three slots, so the loop stops there and leaves the other chests shut.
    if (opened == 3) break;
    TapOn(slot->Button());
    Frames(2);
    auto* chestSlot = dynamic_cast<ChestRoomElement3d*>(slot.Get());
    // Two frames after the tap the animator may still be blending out of the old state, in which
    // case Open is found as the next state and not the current one.
    EXPECT_TRUE(chestSlot->ChestAnimator()->GetCurrentStateInfo().IsName("Open") ||
                chestSlot->ChestAnimator()->GetNextStateInfo().IsName("Open"))
        << "the tapped chest bursts open";
    // The slot turns over once the lid is up.
    EXPECT_TRUE(FramesUntil([&] { return slot->IsOpened(); }, 60));
    ++opened;
  }
  // The three openings have used up all the room allowed, so a further tap would have nothing to
  // spend.
  EXPECT_EQ(ChestRoomManager::Instance()->CurrentChestData().CanOpenSlotsCount, 0);
  int expected = 0;
  for (const auto& slot : room->ChestRoomElements())
    if (slot->IsOpened()) {
      // The sum is taken from the rewards the opened slots really hold, so the test does not
      // depend on which ones were dealt. Each must carry an amount, or the total could not be
      // compared with the balance.
      auto* amount = dynamic_cast<Ardmoss::ResourcesFramework::IHasAmount*>(slot->Reward());
      ASSERT_NE(amount, nullptr);
      expected += amount->Amount();
    }
  EXPECT_GT(expected, 0);
  // Has to come before the wait below: at this moment some coins are still on their way and not
  // yet in the balance.
  EXPECT_LT(MainMoneyHandler::Instance()->Balance(), coinsBefore + expected) << "coins land with their flight";
  RunUntilRealtime(3.0);
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), coinsBefore + expected);

  // Kept only to be compared with the current level. It must not be dereferenced once the next
  // level has replaced it.
  const LevelBase* played = Level();
  // More keys are offered for a video; the player says no thanks.
  EXPECT_TRUE(Find<engine::GameObject>(room, "MoreKeysButton")->ActiveSelf());
  EXPECT_FALSE(Find<engine::GameObject>(room, "ContinueButton")->ActiveSelf());
  TapOn(room->NoThanksButton());
  ASSERT_TRUE(FramesUntil([&] { return Level() != played && Level()->CurrentLevelState() == LevelState::Menu; }, 900));
  EXPECT_FALSE(room->IsActive());
  // One more frame lets the set be torn down after the room closes. The screen itself is only
  // hidden, so the room and stage pointers can still be asked.
  Frames(1);
  EXPECT_EQ(stage->StageCamera(), nullptr) << "the set goes with the room";
  for (const auto& ref : room->ChestRoomElements())
    EXPECT_EQ(dynamic_cast<ChestRoomElement3d*>(ref.Get())->Chest(), nullptr);
}

}  // namespace
}  // namespace ui_test
