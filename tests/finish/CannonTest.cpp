// The cannon's gauge and shot power, and the flighter's fuel: the numbers a designer tunes
// them by.
#include <gtest/gtest.h>

#include <vector>

#include "../GameTestFixture.h"
#include "finish/CannonFlighterFuelController.h"
#include "finish/FinishCannon.h"
#include "platform/scene/GameObject.h"

namespace {

class CannonTest : public GameTestFixture {
 protected:
  // The gauge is parented before the fields are applied, since _cannonProgress finds it by the
  // path Cannon/Gauge. One frame then runs, so callers get the cannon after its first frame.
  FinishCannon* MakeCannon() {
    FinishCannon* cannon = CreateWith<FinishCannon>("Cannon");
    engine::GameObject* gauge = engine::GameObject::Create("Gauge");
    gauge->transform()->SetParent(cannon->transform(), false);
    EXPECT_TRUE(ApplyFields(cannon, {{"_progressPerCharacter", 0.05},
                                     {"_cannonProgress", "Cannon/Gauge"},
                                     {"_progressFillDuration", 0.2},
                                     {"_shootForce", 1000},
                                     {"_minForceMultiplier", 0.1}})
                    .empty());
    RunFrames(1);
    return cannon;
  }
};

// Each runner is worth 0.05, so 12 give 0.6 and 20 give 1; 25 would come to 1.25 and must stop at
// 1.
TEST_F(CannonTest, EachRunnerInsideFillsTheGaugeUpToFull) {
  struct Case {
    int runners;
    float gauge;
  };
  for (const Case& c : {Case{1, 0.05f}, Case{3, 0.15f}, Case{12, 0.6f}, Case{20, 1.f}, Case{25, 1.f}}) {
    SCOPED_TRACE(c.runners);
    FinishCannon* cannon = MakeCannon();
    EXPECT_EQ(cannon->ProgressValue(), 0.f) << "empty on its first frame";
    for (int i = 0; i < c.runners; ++i) {
      // The awaited count is raised before the runner's progress is added, so the two match after
      // each pass and the cannon ends completed.
      cannon->TryOpen(i + 1);
      cannon->AddProgress();
      RunFrames(3);
    }
    RunSeconds(0.3);
    EXPECT_NEAR(cannon->ProgressValue(), c.gauge, 1e-4f);
    EXPECT_TRUE(cannon->IsCompleted());
    EXPECT_EQ(cannon->CurrentCannonState(), CannonAnimatorState::Entry);
    // The next case builds another Cannon and finds its gauge by path, so the old one is removed
    // to keep that name unique.
    engine::Object::Destroy(cannon->gameObject());
    RunFrames(1);
  }
}

TEST_F(CannonTest, TheFirstRunnerOpensItAndLaterOnesRaiseTheCountItWaitsFor) {
  FinishCannon* cannon = MakeCannon();
  cannon->TryOpen(1);
  EXPECT_EQ(cannon->CurrentCannonState(), CannonAnimatorState::Open);
  cannon->AddProgress();
  EXPECT_TRUE(cannon->IsCompleted());
  // A count of 2 outruns the one runner inside, so a completed cannon becomes incomplete until the
  // second AddProgress.
  cannon->TryOpen(2);  // another runner finished while the first was jumping in
  EXPECT_EQ(cannon->CurrentCannonState(), CannonAnimatorState::Entry) << "it opens once";
  EXPECT_FALSE(cannon->IsCompleted());
  EXPECT_EQ(cannon->TargetCharactersCount(), 2);
  cannon->AddProgress();
  EXPECT_TRUE(cannon->IsCompleted());
}

TEST_F(CannonTest, TheMeterScalesTheShotBetweenItsFloorAndFullPower) {
  FinishCannon* cannon = MakeCannon();
  struct Case {
    float meter;
    float force;
  };
  // The meter is held between 0.1 and 1, then multiplied by 1000: 0.05 is lifted to 0.1 and gives
  // 100, 1.4 is cut to 1 and gives 1000.
  for (const Case& c : {Case{0.f, 100.f}, Case{0.05f, 100.f}, Case{0.7f, 700.f}, Case{1.f, 1000.f}, Case{1.4f, 1000.f}}) {
    SCOPED_TRACE(c.meter);
    EXPECT_NEAR(cannon->ShotForce(c.meter), c.force, 1e-3f);
  }
}

TEST_F(CannonTest, FuelBurnsDownToZeroOnceAndTheFlameShrinksAway) {
  CannonFlighterFuelController* fuel = CreateWith<CannonFlighterFuelController>("Fuel");
  engine::GameObject* flame = engine::GameObject::Create("Flame");
  ASSERT_TRUE(ApplyFields(fuel, {{"_fuelDecreaseScreed", 0.25}, {"_fuelDependencyPoint", "Flame"},
                                 {"_dependencyPointDecreaseDuration", 0.2}})
                  .empty());
  std::vector<float> seen;
  fuel->OnFuelLevelChanged.Subscribe([&](float level) { seen.push_back(level); });
  fuel->SetCurrentFuelLevel(1.f);
  // A full tank at 0.25 a second lasts four seconds of boosting.
  int steps = 0;
  // Each step burns 0.25 * 0.02 = 0.005, so a full tank takes about 200 steps. The cap of 1000
  // ends the loop if the level never reaches zero, and the tolerance below allows one extra step
  // from float rounding.
  while (fuel->CurrentFuelLevel() > 0.f && steps < 1000) {
    fuel->UseFuel(0.02f);
    ++steps;
  }
  EXPECT_NEAR(steps * 0.02f, 4.f, 0.021f);
  EXPECT_EQ(fuel->CurrentFuelLevel(), 0.f);
  EXPECT_EQ(seen.back(), 0.f);
  fuel->UseFuel(0.02f);
  EXPECT_EQ(fuel->CurrentFuelLevel(), 0.f) << "never below empty";
  RunSeconds(0.3);
  EXPECT_NEAR(flame->transform()->LocalScale().x, 0.f, 1e-4f);
  // Full scale is put back by hand so that a second shrink, started by using fuel on the empty
  // tank, would show in the last check.
  flame->transform()->SetLocalScale(engine::Vector3(1.f));
  fuel->UseFuel(0.02f);
  RunSeconds(0.3);
  EXPECT_EQ(flame->transform()->LocalScale().x, 1.f) << "the flame shrinks only once";
}

}  // namespace
