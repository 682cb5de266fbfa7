/*
 * Moves runners into key, boost, finish and floor button triggers inside the shipped first level.
 * The trigger is placed at PickupSpot, or taken from the level for the finish line; a runner
 * starts clear of it, and Put then sets it down in contact. The reaction needs a physics step, so
 * frames run between a Put and its checks. Outcomes are read from the trigger, the level, its
 * boost controller, the saved level info and the key balance.
 */
#include <string>
#include <vector>

#include "TriggerTestRig.h"
#include "levels/LastLevelInfo.h"
#include "levels/LevelBoostController.h"
#include "obstacles/BoostTrigger.h"
#include "obstacles/ButtonTriggerBase.h"
#include "obstacles/FinishTrigger.h"
#include "obstacles/KeyCurrencyTrigger.h"

namespace obstacles_test {
namespace {

const Vector3 PickupSpot{0, 0, Spot};

TEST_F(LevelTriggerTest, AKeyTakenInALostLevelStaysTakenWhenTheLevelIsPlayedAgain) {
  struct Case {
    bool isWin;
    bool keyShownNextTime;
  };
  // After a loss the key stays marked as taken and its pickup is hidden on the retry; after a win
  // the mark is gone and the next level shows its key.
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.isWin ? "won" : "lost");
    // A level whose key nobody has taken yet.
    LastLevelInfo::Save(LastLevelInfo::Default());
    // SetUp or the previous pass has already built a level, so another is built after the save is
    // reset and starts with no key taken.
    LevelsManager::Instance()->CreateLevel();
    RunFrame();
    auto* key = Place<KeyCurrencyTrigger>("Key", PickupSpot);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->gameObject()->ActiveSelf()) << "nothing taken yet";
    FullRunner member = Member(c.isWin ? "Winner" : "Loser", {0, 0, Spot - 20.f});
    RunFrames(2);
    // The balance may carry over from the previous pass, so only the difference is compared.
    const int keysBefore = KeyBalance();
    Put(member, PickupSpot);
    RunFrames(2);
    EXPECT_EQ(KeyBalance() - keysBefore, key->AddAmount());
    EXPECT_TRUE(Level()->LastLevelInfo().IsKeyCollected);
    EXPECT_TRUE(LastLevelInfo::LoadSaved().IsKeyCollected) << "kept for the next attempt";
    EXPECT_FALSE(key->gameObject()->ActiveSelf()) << "the key is spent";
    // The runner still stands on PickupSpot, where the next key is placed; left active, it could
    // take that key before its visibility is checked.
    member.character->gameObject()->SetActive(false);

    Level()->FinishLevel(c.isWin, false);
    RunSeconds(2.0);
    // The next attempt (or the next level) is built with its own key pickup.
    LevelsManager::Instance()->CreateLevel();
    RunFrame();
    auto* next = Place<KeyCurrencyTrigger>("Key", PickupSpot);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->ActiveSelf(), c.keyShownNextTime);
    EXPECT_EQ(Level()->LastLevelInfo().IsKeyCollected, !c.keyShownNextTime);
  }
}

TEST_F(LevelTriggerTest, OverlappingBoostsEndWithTheFirstOne) {
  LevelBoostController* boost = Level()->BoostController();
  ASSERT_NE(boost, nullptr);
  auto* first = Place<BoostTrigger>("BoostPad", PickupSpot, {{"_boostDuration", 3}});
  auto* second = Place<BoostTrigger>("BoostPad", PickupSpot - Vector3(0, 0, 20), {{"_boostDuration", 3}});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  FullRunner member = Member("Booster", {0, 0, Spot - 40.f});
  RunFrames(2);
  ASSERT_FALSE(boost->IsBoostActive());

  Put(member, PickupSpot);
  RunFrame();
  ASSERT_TRUE(boost->IsBoostActive());
  EXPECT_FALSE(first->TriggerCollider()->Enabled()) << "a pad boosts once";
  EXPECT_TRUE(first->gameObject()->ActiveSelf()) << "and stays in sight";
  RunSeconds(2.0);
  Put(member, PickupSpot - Vector3(0, 0, 20));
  RunFrame();
  EXPECT_TRUE(boost->IsBoostActive());
  // Each boost ends on its own schedule; the first one's end ends both.
  RunSeconds(0.9);
  // About 2.92 s after the first contact: 120 + 1 + 54 frames at 60 per second. The 12 frames that
  // follow pass the 3 s mark, though the second pad was touched only about 1.1 s earlier.
  EXPECT_TRUE(boost->IsBoostActive());
  RunSeconds(0.2);
  EXPECT_FALSE(boost->IsBoostActive());
  // Runs on to about 5.6 s, beyond the second boost's own end near 5 s, to show that nothing
  // switches the boost on again.
  RunSeconds(2.5);
  EXPECT_FALSE(boost->IsBoostActive());
}

TEST_F(LevelTriggerTest, TheFirstMemberOnTheFinishLineFinishesTheWholeCrowd) {
  ::FinishTrigger* finish = Level()->FinishTrigger();
  ASSERT_NE(finish, nullptr) << "the shipped finish line carries the finish trigger";
  ASSERT_TRUE(finish->IsEnabled());
  // Read before Member adds a runner, so that runner is the extra 1 in the total below: a crowd of
  // 5 would give 6.
  const int crowdBefore = Level()->CrowdController()->CharactersCount();
  ASSERT_GT(crowdBefore, 0);
  FullRunner member = Member("Finisher", {0, 0, Spot - 20.f});
  RunFrames(2);
  std::vector<RunningCharacter*> finishers;
  Level()->OnCharacterFinished.Subscribe([&](RunningCharacter* character, int) { finishers.push_back(character); });

  Put(member, finish->transform()->Position());
  RunFrames(2);
  ASSERT_FALSE(finishers.empty());
  EXPECT_EQ(finishers.front(), member.character);
  EXPECT_TRUE(member.character->IsFinished());
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::PreFinish);
  EXPECT_EQ(Level()->FinishedCharactersCount(), 1 + crowdBefore) << "the rest of the crowd follows at once";
  EXPECT_FALSE(finish->IsEnabled()) << "spent on the first finisher";
  EXPECT_TRUE(finish->gameObject()->ActiveSelf()) << "the line stays in sight";
}

TEST_F(LevelTriggerTest, AFloorButtonSwapsItsLookAndPlaysThePressOnce) {
  auto* button = Place<ButtonTriggerBase>("FloorButton", PickupSpot);
  ASSERT_NE(button, nullptr);
  Feedback feedback(button);
  const SceneObjectsSwitcher& looks = button->TriggerObjects();
  ASSERT_EQ(looks.enabledSceneObjects.size(), 1u);
  ASSERT_EQ(looks.disabledSceneObjects.size(), 1u);
  // The switcher's two lists trade places: enabledSceneObjects show before the press and hide
  // after it, disabledSceneObjects the reverse.
  engine::GameObject* ready = looks.enabledSceneObjects[0].Get();
  engine::GameObject* done = looks.disabledSceneObjects[0].Get();
  ASSERT_TRUE(ready && done);
  EXPECT_TRUE(ready->ActiveSelf());
  EXPECT_FALSE(done->ActiveSelf());
  engine::Animator* animator = button->ButtonAnimator();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->HasParameter(ButtonTriggerBase::Collide));

  FullRunner first = Member("First", {0, 0, Spot - 20.f});
  FullRunner second = Member("Second", {2, 0, Spot - 20.f});
  RunFrames(2);
  Put(first, PickupSpot);
  RunFrames(2);
  EXPECT_FALSE(ready->ActiveSelf());
  EXPECT_TRUE(done->ActiveSelf());
  EXPECT_TRUE(ReachState(animator, "Pressed", 10));
  // The first runner has not left the button when the second arrives, and this new contact must
  // add neither a sound nor an impact.
  Put(second, PickupSpot);
  RunFrames(2);
  EXPECT_EQ(feedback.sounds, std::vector<std::string>{"Button"}) << "the button is pressed once";
  EXPECT_EQ(feedback.impacts.size(), 1u);
}

}  // namespace
}  // namespace obstacles_test
