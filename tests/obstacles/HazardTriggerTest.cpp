/*
 * Sends runners into bombs and death zones and checks who is hurt, how they die and which way they
 * are pushed. Runners are parked well behind the hazard by Waiting, then moved in with Put, so the
 * moment of contact is under the test's control. Bomb tests are timed against a countdown that
 * starts at the first contact, while death zones act within a frame of it. Pushes are read from
 * the forces recorded on a runner's ragdoll, and kill types are collected by Deaths through the
 * runner's death event.
 */
#include <string>
#include <vector>

#include "TriggerTestRig.h"
#include "characters/ChartacterCollisionState.h"
#include "obstacles/BombTrigger.h"
#include "obstacles/DeathTrigger.h"

namespace obstacles_test {
namespace {

const Vector3 HazardSpot{0, 0, Spot};

// How each runner died, read when the death is told (the kill type asked for is still the
// stored one then).
struct Deaths {
  // One entry per death event, in order, so a runner reported dead twice would show as two
  // entries.
  std::vector<CharacterKillType> types;
  void Watch(const FullRunner& runner) {
    // Copied out because the callback outlives the reference passed in. The callback also holds
    // this object's address, so a Deaths must stay in place for as long as a watched runner can
    // die.
    HealthComponent* health = runner.health;
    runner.character->OnCharacterKilled.Subscribe([this, health](RunningCharacter*) { types.push_back(health->KilledType()); });
  }
};

class HazardTriggerTest : public LevelTriggerTest {
 protected:
  // A crowd member waiting far behind the hazard.
  FullRunner Waiting(const std::string& name, float behind = 20.f) {
    // Tests with several runners pass different distances, so that those waiting do not stand
    // inside one another. The two frames let the new member start up before it is moved.
    FullRunner runner = Member(name, {0, 0, Spot - behind});
    RunFrames(2);
    return runner;
  }
};

TEST_F(HazardTriggerTest, ABombArmsAtTheFirstContactAndHurtsOnlyThoseStillInsideWhenItGoesOff) {
  auto* bomb = Place<BombTrigger>("Bomb", HazardSpot, {{"_delayExplosion", 1.0}}, "Prefabs/Hazards");
  ASSERT_NE(bomb, nullptr);
  const engine::Ref<BombTrigger> alive(bomb);
  FullRunner first = Waiting("First", 20.f);
  FullRunner second = Waiting("Second", 25.f);
  FullRunner passer = Waiting("Passer", 30.f);
  int explosions = 0;
  bomb->OnExploded.Subscribe([&explosions](int) { ++explosions; });

  // Timeline in seconds: first enters at 0, passer a frame later, second at about 0.12, and passer
  // leaves at about 0.32. The bomb must be whole at about 0.82 and gone off by 1.07. Had the
  // second runner restarted the 1 s countdown, the blast would come only after 1.12.
  Put(first, HazardSpot + Vector3(-0.6f, 0, 0));
  RunFrame();
  EXPECT_TRUE(bomb->IsArmed());
  Put(passer, HazardSpot + Vector3(0.6f, 0, 0));
  RunSeconds(0.1);
  Put(second, HazardSpot + Vector3(0, 0, 0.6f));
  RunSeconds(0.2);
  // The passer walks off before the blast.
  Put(passer, HazardSpot + Vector3(0, 0, 15));
  RunSeconds(0.5);
  EXPECT_FALSE(bomb->HasExploded()) << "one countdown, started by the first runner";
  // Read just before the blast, so the loss checked below must come from the blast and not from
  // the contact that armed the bomb.
  const float firstHealth = first.health->CurrentHealth();
  RunSeconds(0.25);
  // The blast may already have taken the bomb away; the event says it went off.
  EXPECT_EQ(explosions, 1);
  EXPECT_LT(first.health->CurrentHealth(), firstHealth);
  EXPECT_LT(second.health->CurrentHealth(), second.health->StartHealth());
  EXPECT_EQ(passer.health->CurrentHealth(), passer.health->StartHealth()) << "left before the blast";
  RunFrames(2);
  EXPECT_FALSE(static_cast<bool>(alive)) << "the bomb is gone after its blast";
}

TEST_F(HazardTriggerTest, ABombBlastThrowsRunnersAwayFromIt) {
  auto* bomb = Place<BombTrigger>("Bomb", HazardSpot,
                                  {{"_delayExplosion", 0.5}, {"_damageInfo", {{"Damage", 50}, {"ForceMultiplier", 4}}}},
                                  "Prefabs/Hazards");
  ASSERT_NE(bomb, nullptr);
  FullRunner runner = Waiting("Runner");
  // Standing on the +x side makes the expected push point towards +x.
  Put(runner, HazardSpot + Vector3(0.8f, 0, 0));
  RunSeconds(0.6);
  ASSERT_FALSE(runner.health->IsAlive());
  // Checked with ASSERT because the next line reads element 0.
  ASSERT_EQ(runner.ragdoll->forces.size(), 1u);
  const Vector3 force = runner.ragdoll->forces[0];
  EXPECT_GT(force.x, 0.f) << "pushed away from the bomb";
  EXPECT_GT(force.y, 0.f) << "aimed above the runner's centre";
  // The runner's distance of 0.8 does not enter into the strength, unlike a death zone's push,
  // which grows with the offset.
  EXPECT_NEAR(glm::length(force), 4.f, 1e-3f) << "a unit direction times the multiplier";
}

TEST_F(HazardTriggerTest, AnEnemyArmsABombAndALevelTornDownDuringTheCountdownNeverExplodes) {
  auto* bomb = Place<BombTrigger>("Bomb", HazardSpot, {{"_delayExplosion", 1.0}}, "Prefabs/Hazards");
  ASSERT_NE(bomb, nullptr);
  FullRunner enemy = MakeFullInitialized("Enemy", CharacterTeam::Enemy, {0, 0, Spot - 20.f});
  RunFrames(2);
  Put(enemy, HazardSpot);
  RunFrame();
  EXPECT_TRUE(bomb->IsArmed()) << "any team arms it";
  // Raises the teardown event alone, so the bomb object stays and can still be asked about its
  // state. The 1.5 s that follow outlast the 1 s countdown.
  Level()->OnLevelDisposed.Invoke();
  RunSeconds(1.5);
  EXPECT_FALSE(bomb->HasExploded());
  EXPECT_EQ(enemy.health->CurrentHealth(), enemy.health->StartHealth());
}

TEST_F(HazardTriggerTest, ADeathZoneKillsTheWayItIsAuthored) {
  for (CharacterKillType type : {CharacterKillType::Cutting, CharacterKillType::Splat, CharacterKillType::Ragdoll}) {
    SCOPED_TRACE(static_cast<int>(type));
    const std::string tag = std::to_string(static_cast<int>(type));
    // The kill type is written as its number here; the damaging zone in the next test gives it by
    // name.
    auto* zone = Build<DeathTrigger>("Zone" + tag, HazardSpot, {{"_killType", static_cast<int>(type)}});
    FullRunner runner = Waiting("Victim" + tag);
    Deaths deaths;
    // Must subscribe before Put, since the zone kills within the next frame.
    deaths.Watch(runner);
    Put(runner, HazardSpot);
    RunFrame();
    ASSERT_EQ(deaths.types.size(), 1u);
    EXPECT_EQ(deaths.types[0], type);
    EXPECT_FALSE(runner.health->IsAlive());
    // All three zones share one spot. Left on, this one could kill the next pass's runner first,
    // with the wrong kill type.
    zone->gameObject()->SetActive(false);
    runner.character->gameObject()->SetActive(false);
    RunFrame();
  }
}

TEST_F(HazardTriggerTest, ADamagingZonePushesAlongTheOffsetAndABoostedRunnerPassesUntouched) {
  auto* zone = Build<DeathTrigger>("Pusher", HazardSpot,
                                   {{"_killType", "None"}, {"_damageInfo", {{"Damage", 50}, {"ForceMultiplier", 2}}}},
                                   {4, 2, 1});
  FullRunner boosted = Waiting("Boosted", 20.f);
  // Set before the runner enters, as the zone acts on contact.
  boosted.character->SetCharacterCollision(ChartacterCollisionState::Tank);
  Put(boosted, HazardSpot + Vector3(1, 0, 0));
  RunFrame();
  EXPECT_TRUE(boosted.health->IsAlive()) << "a boosted runner is not hurt";
  EXPECT_TRUE(boosted.ragdoll->forces.empty());

  FullRunner hit = Waiting("Hit", 25.f);
  // An offset of 1.5 with a multiplier of 2 gives a push of 3 along x; a unit direction would give
  // 2, so the check can tell the two apart.
  Put(hit, HazardSpot + Vector3(1.5f, 0, 0));
  RunFrame();
  ASSERT_FALSE(hit.health->IsAlive());
  ASSERT_EQ(hit.ragdoll->forces.size(), 1u);
  // Not normalised: the offset from the zone's centre times the multiplier.
  EXPECT_NEAR(hit.ragdoll->forces[0].x, 1.5f * 2.f, 0.05f);
  EXPECT_NEAR(hit.ragdoll->forces[0].z, 0.f, 0.05f);
  (void)zone;
}

TEST_F(HazardTriggerTest, BrokenAuthoredValuesAreReportedWithTheObjectAndReplaced) {
  // Must exist before the objects are built, because the bad values are reported while they are
  // being set up.
  LogLines log;
  auto* bomb = Build<BombTrigger>("BadBomb", HazardSpot, {{"_delayExplosion", -3}});
  auto* zone = Build<DeathTrigger>("BadZone", HazardSpot + Vector3(0, 0, 10), {{"_killType", 17}});
  // The values that stand in for the bad ones: a delay of 1 s for -3, and Splat for the unknown
  // kill type 17.
  EXPECT_EQ(bomb->DelayExplosion(), 1.f);
  EXPECT_EQ(zone->KillType(), CharacterKillType::Splat);
  EXPECT_TRUE(log.Has("BadBomb: BombTrigger: explosion delay"));
  EXPECT_TRUE(log.Has("BadZone: DeathTrigger: kill type 17"));
  // The level's own file is named before the object.
  EXPECT_TRUE(log.Has("Levels/")) << (log.lines.empty() ? "" : log.lines.front());
}

}  // namespace
}  // namespace obstacles_test
