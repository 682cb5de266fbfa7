// The cannon level of the first regular location played to its end: the crowd jumps into
// the cannon filling its gauge, the power meter swings on the targeting screen until the
// shoot button is tapped, and the flighter flies over the multiplier targets; where it lands
// pays. More runners inside mean more fuel and a longer flight.
#include <gtest/gtest.h>

#include <functional>

#include "ScreenScenario.h"
#include "characters/CharacterTeam.h"
#include "finish/BonusControllerBase.h"
#include "finish/BonusTarget.h"
#include "finish/CannonFlighterCharacter.h"
#include "finish/CannonFlighterFuelController.h"
#include "finish/FinishCannon.h"
#include "finish/FinishCannonController.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/CannonFlighterScreen.h"
#include "ui/CannonTargetingScreen.h"
#include "platform/runtime/Log.h"
#include "resources/MainMoneyHandler.h"
#include "ui/ResultWinScreen.h"
#include "obstacles/DeathTrigger.h"

namespace ui_test {
namespace {

// What one played flight leaves behind. The values are copied out while the level still exists, so
// a test can compare two flights after both sessions have ended.
struct Flight {
  int landings = 0;
  float gauge = 0.f;
  float landingZ = 0.f;
  float multiplier = 0.f;
  // Stays at -1 when the flight screen was not seen active. An empty gauge would read 0, so a
  // lower bound of 0 tells the two cases apart.
  float fuelSeen = -1.f;
};

class CannonLevelTest : public ScreenScenario {
 protected:
  // Null when the level's finish controller is of another type, so callers check it before use.
  FinishCannonController* Cannon() const { return dynamic_cast<FinishCannonController*>(Level()->FinishController()); }

  // A crowd of exactly `runners` at the start (the track's neutrals step aside), run to the
  // line, loaded, fired after the same wait on the power meter.
  Flight FlyWith(int runners, const std::function<void(FinishCannonController&)>& tweak = {}) {
    // The landing handler subscribed below captures this local by reference, so it must not be
    // called once the function has returned.
    Flight flight;
    // The progress is written before Start, so that the game comes up on the level whose name is
    // checked next.
    SaveProgress(1, 2);
    Start();
    EXPECT_EQ(Level()->LevelName(), "Cannon_1");
    FinishCannonController* cannon = Cannon();
    // ASSERT macros need a function that returns void, so this one records the failure and returns
    // the default values instead of going on with a null cannon.
    if (!cannon) {
      ADD_FAILURE() << "the cannon level has no cannon finish";
      return flight;
    }
    // The gauge values in the tests depend on an exact crowd, so nobody may be picked up on the
    // way. The characters are switched off rather than destroyed while their list is being walked.
    for (const auto& character : Level()->Characters())
      if (character && character->CharacterTeam() != CharacterTeam::Player) character->gameObject()->SetActive(false);
    // The blades stay still and harmless too: the whole crowd reaches the cannon.
    for (DeathTrigger* hazard : Level()->gameObject()->GetComponentsInChildren<DeathTrigger>(false))
      hazard->gameObject()->SetActive(false);
    auto* runner = engine::Resources::Load<engine::GameObject>("Characters/Runner");
    // Starts at 1 because the crowd already has one member: three runners means two recruits. They
    // stand in rows of three. With i = 2 the remainder gives x = 0.8 and the integer division
    // gives z = 0, while i = 3 begins the next row at x = -0.8, z = -0.8.
    for (int i = 1; i < runners; ++i) {
      engine::GameObject* go = engine::Object::Instantiate(runner, Level()->transform());
      go->transform()->SetPosition({(i % 3 - 1) * 0.8f, 0.f, -(i / 3) * 0.8f});
      auto* character = go->GetComponent<RunningCharacter>();
      character->Initialize();
      Crowd()->RecruitCharacter(character, true);
    }
    EXPECT_EQ(Crowd()->CharactersCount(), runners);
    // Runs once the crowd is complete and before the run starts, so a test can change the finish
    // before anyone reaches it.
    if (tweak) tweak(*cannon);
    // Counts each landing event instead of setting a flag, so a second landing would show as 2.
    cannon->Flighter()->OnFinishFlight.Subscribe([&flight](float) { ++flight.landings; });
    PressToStart();
    EXPECT_TRUE(FramesUntil([&] { return Level()->CurrentLevelState() == LevelState::PreFinish; }, 60 * 60));
    finger.Release(0);
    CannonTargetingScreen* targeting = Screens()->GetScreen<CannonTargetingScreen>();
    EXPECT_TRUE(FramesUntil([&] { return targeting->IsActive(); }, 60 * 20)) << "the power meter never came up";
    // Read while the cannon is loaded and closed, before the shot, to be compared with the fuel
    // the flighter sets off with.
    flight.gauge = cannon->FinishCannon()->ProgressValue();
    EXPECT_EQ(cannon->FinishCannon()->AddedCharactersCount(), runners);
    EXPECT_EQ(cannon->FinishCannon()->CurrentCannonState(), CannonAnimatorState::Close);
    // The wait is the same in every flight, so that two flights differ by their crowd and not by
    // the moment of the tap on the swinging meter.
    RunUntilRealtime(0.9);
    TapOn(Find<engine::Button>(targeting, "ShootButton"));
    EXPECT_TRUE(cannon->IsShot());
    CannonFlighterCharacter* flighter = cannon->Flighter();
    EXPECT_TRUE(FramesUntil([&] { return flighter->IsFlying(); }, 120)) << "the cannon never fired";
    // Checked on the first frame seen flying. The tolerance equals one runner's share of the
    // gauge, 0.05.
    EXPECT_NEAR(flighter->CannonFlighterFuelController()->CurrentFuelLevel(), flight.gauge, 0.05f)
        << "the flighter starts with the gauge's fuel";
    CannonFlighterScreen* flying = Screens()->GetScreen<CannonFlighterScreen>();
    // A landing ends this wait too, since a flight may be over before its screen comes up. The
    // fuel is then left at -1.
    EXPECT_TRUE(FramesUntil([&] { return flying->IsActive() || cannon->IsLanded(); }, 120));
    if (flying->IsActive()) flight.fuelSeen = Find<engine::Image>(flying, "Fuel/Gauge")->FillAmount();
    EXPECT_TRUE(FramesUntil([&] { return cannon->IsLanded(); }, 60 * 20)) << "the flighter never landed";
    flight.landingZ = flighter->transform()->Position().z;
    flight.multiplier = Level()->CoinsMultiplier();
    EXPECT_TRUE(FramesUntil([&] { return Level()->CurrentLevelState() == LevelState::FinishedWin; }, 60 * 5));
    EXPECT_TRUE(FramesUntil([] { return Screens()->GetCurrentScreen<ResultWinScreen>() != nullptr; }, 600));
    // Leaves time for a second landing to be counted before the session ends.
    Frames(60);
    // Ends this session so that the next call in the same test starts its own. The level's
    // pointers must not be used after this.
    session.reset();
    return flight;
  }
};

TEST_F(CannonLevelTest, TwelveRunnersInsideFlyFartherThanThreeAndLandOnAHigherTarget) {
  const Flight three = FlyWith(3);
  const Flight twelve = FlyWith(12);
  // Each runner adds 0.05 to the gauge: 3 x 0.05 = 0.15 and 12 x 0.05 = 0.6.
  EXPECT_NEAR(three.gauge, 0.15f, 1e-4f);
  EXPECT_NEAR(twelve.gauge, 0.6f, 1e-4f);
  EXPECT_GT(twelve.landingZ, three.landingZ + 10.f);
  EXPECT_GT(twelve.multiplier, three.multiplier);
  EXPECT_GT(three.multiplier, 1.f) << "even three runners reach the targets";
  EXPECT_GE(twelve.fuelSeen, 0.f) << "the fuel gauge showed while flying";
  // The flight can't show more fuel than the 0.6 that was loaded. Together with the lower bound
  // above, this rules out the -1 of a screen that never appeared.
  EXPECT_LE(twelve.fuelSeen, 0.6f);
  EXPECT_EQ(three.landings, 1) << "a flighter lands once, whatever it touches after";
  EXPECT_EQ(twelve.landings, 1);
}

TEST_F(CannonLevelTest, ALandingOnARunwayWithoutTargetsPaysOne) {
  const Flight flight = FlyWith(6, [this](FinishCannonController& cannon) {
    // The runway goes on, its targets are gone.
    SetFields(cannon.FinishBonusController(), {{"_bonusTemplate", nullptr}});
    // Clearing the template does not remove the targets already created, so these are destroyed
    // one by one. Entries of the list may be null.
    for (const auto& target : cannon.FinishBonusController()->CreatedBonuses())
      if (target) engine::Object::Destroy(target->gameObject());
  });
  // The flight must still end in one landing with nothing to hit, and the multiplier then stays at
  // the neutral 1.
  EXPECT_EQ(flight.landings, 1);
  EXPECT_FLOAT_EQ(flight.multiplier, 1.f);
}

TEST_F(CannonLevelTest, ACannonFinishWithoutItsCannonIsWonAsAPlainFinish) {
  SaveProgress(1, 2);
  Start();
  FinishCannonController* cannon = Cannon();
  ASSERT_NE(cannon, nullptr);
  // The destroyed object gets a frame to go, and the check after it confirms that the controller
  // now returns null and not a stale pointer.
  engine::Object::Destroy(cannon->FinishCannon()->gameObject());
  Frame();
  ASSERT_EQ(cannon->FinishCannon(), nullptr);
  {
    // As a level file without the cannon would start.
    engine::LogCapture log;
    // Disposing and initialising again runs the start-up path with the cannon already gone. The
    // log is captured for this block alone, so the count of 1 belongs to this one start.
    cannon->Dispose();
    cannon->Initialize();
    EXPECT_EQ(log.Count("has no cannon"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Cannon_1")) << "the line names the level: " << log.Text();
  }
  PressToStart();
  ASSERT_TRUE(FramesUntil([&] { return Level()->CurrentLevelState() == LevelState::PreFinish; }, 60 * 60));
  finger.Release(0);
  // Nothing is tapped between the line and the win: without a cannon the level has to finish by
  // itself, with no targeting screen to wait for.
  ASSERT_TRUE(FramesUntil([&] { return Level()->CurrentLevelState() == LevelState::FinishedWin; }, 60 * 10))
      << "the level never ended";
  EXPECT_FLOAT_EQ(Level()->CoinsMultiplier(), 1.f);
  // Read before the next button is tapped, so that the rise checked at the end comes after this
  // point. The test asks only for a rise, not for a certain sum.
  const int coins = Ardmoss::ResourcesFramework::Demo::MainMoneyHandler::Instance()->Balance();
  ASSERT_TRUE(FramesUntil([] { return Screens()->GetCurrentScreen<ResultWinScreen>() != nullptr; }, 600));
  TapOn(Screens()->GetCurrentScreen<ResultWinScreen>()->NextButton());
  RunUntilRealtime(3.0);
  EXPECT_GT(Ardmoss::ResourcesFramework::Demo::MainMoneyHandler::Instance()->Balance(), coins) << "the win still pays";
}

}  // namespace
}  // namespace ui_test
