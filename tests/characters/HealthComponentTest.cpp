/*
 * Checks how the health part takes damage, dies and passes the news on, using the runner from
 * MakeFull with its recording ragdoll. A test deals damage or orders a kill and then reads the far
 * ends of the chain: health values and events, the crowd's kill list, the ragdoll's forces and
 * switches, and whether collision, animator and game object are still active. Whether a listener
 * is attached before or after Initialize matters, because Initialize itself raises a health
 * change.
 */
#include <string>
#include <vector>

#include "CharacterPartsRig.h"

namespace characters_test {
namespace {

class HealthComponentTest : public CharacterPartsTest {};

TEST_F(HealthComponentTest, StartsAtTheStartHealthUnlessAFinishModeSetOneBefore) {
  struct Case {
    const char* name;
    float startHealth;
    float currentStartHealth;  // set before initialization; <= 0 means not set
    float expected;
  };
  const Case cases[] = {
      {"Default", 10.f, -1.f, 10.f},
      {"Authored", 25.f, -1.f, 25.f},
      {"SetByFinish", 10.f, 35.f, 35.f},
      {"ZeroIsNotSet", 12.f, 0.f, 12.f},
      {"NegativeIsNotSet", 12.f, -7.f, 12.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case name doubles as the object name, so wiring by name cannot land on a runner left by
    // an earlier case.
    FullRunner r = MakeFull(c.name, CharacterTeam::Player, {0, 0, 0}, Plugin::Player, {{"_startHealth", c.startHealth}});
    // Has to precede Initialize, where the choice is made: 35 wins over the authored 10, while 0
    // and -7 fall back to the authored 12.
    r.health->SetCurrentStartHealth(c.currentStartHealth);
    std::vector<float> changes;
    // Attached before Initialize to catch the starting value, which must be announced exactly
    // once.
    r.health->OnHealthChanged.Subscribe([&](float h) { changes.push_back(h); });
    r.character->Initialize();
    EXPECT_FLOAT_EQ(r.health->CurrentHealth(), c.expected);
    // The resolved value is stored back: after -1 was set in the Default case, this reads 10.
    EXPECT_FLOAT_EQ(r.health->CurrentStartHealth(), c.expected);
    EXPECT_EQ(changes, std::vector<float>{c.expected});
    EXPECT_TRUE(r.health->IsAlive());
  }
}

TEST_F(HealthComponentTest, DamageWearsHealthDownAndTheLethalHitKillsOnceWithItsForce) {
  FullRunner r = MakeFull("Member", CharacterTeam::Player, {0, 0, 0});
  Crowd crowd;
  crowd.Add(r.character);
  r.character->Initialize();
  // Attached after Initialize, so the starting 10 is not in the list and the two hits leave just 6
  // and 0.
  std::vector<float> changes;
  int killedNotices = 0;
  r.health->OnHealthChanged.Subscribe([&](float h) { changes.push_back(h); });
  r.health->OnKilled.Subscribe([&] { ++killedNotices; });

  // The runner starts at 10, so a damage of 4 leaves 6.
  EXPECT_TRUE(r.health->TryDamage(DamageInfo(4.f, 3.f, {0, 0, 1}, r.body)));
  EXPECT_FLOAT_EQ(r.health->CurrentHealth(), 6.f);
  EXPECT_TRUE(r.health->IsAlive());
  EXPECT_EQ(r.health->KilledType(), CharacterKillType::None);
  EXPECT_TRUE(r.ragdoll->forces.empty()) << "a hit that does not kill does not push the ragdoll";
  EXPECT_EQ(r.health->LastDamageInfo().DamagedRigidbody.Get(), r.body);
  EXPECT_TRUE(crowd.killed.empty());

  // Exactly the remaining health kills.
  EXPECT_TRUE(r.health->TryDamage(DamageInfo(6.f, 2.f, {1, 0, 0})));
  EXPECT_FLOAT_EQ(r.health->CurrentHealth(), 0.f);
  EXPECT_FALSE(r.health->IsAlive());
  EXPECT_EQ(r.health->KilledType(), CharacterKillType::HealthEnd);
  ASSERT_EQ(r.ragdoll->forces.size(), 1u);
  // The push is the direction times the force of the lethal hit: 2 along x. Nothing of the earlier
  // hit's 3 along z is added.
  EXPECT_EQ(r.ragdoll->forces[0], engine::Vector3(2, 0, 0));
  EXPECT_EQ(killedNotices, 1);
  EXPECT_EQ(crowd.killed, std::vector<RunningCharacter*>{r.character}) << "the death removes it from the crowd";
  EXPECT_TRUE(r.character->IsDisposed());
  EXPECT_FALSE(r.collision->IsActive()) << "a dead character stops reacting to contacts";

  // Dead: everything is rejected and nothing is raised again.
  EXPECT_FALSE(r.health->TryDamage(DamageInfo(1.f, 1.f, {0, 1, 0})));
  // A different kill type is used on purpose: a dead runner must ignore this too, without a second
  // event or push.
  r.health->ForceKill(CharacterKillType::Ragdoll);
  EXPECT_EQ(changes, (std::vector<float>{6.f, 0.f}));
  EXPECT_EQ(killedNotices, 1);
  EXPECT_EQ(crowd.killed.size(), 1u);
  EXPECT_EQ(r.ragdoll->forces.size(), 1u);
}

TEST_F(HealthComponentTest, OverkillStillEndsAtHealthEnd) {
  FullRunner r = MakeFullInitialized("Member", CharacterTeam::Player, {0, 0, 0});
  EXPECT_TRUE(r.health->TryDamage(DamageInfo(500.f, 0.5f, {0, 0, -4})));
  // Health is not clamped at zero: 10 - 500 gives -490. Code that tests for death must therefore
  // compare with "zero or less", not with zero.
  EXPECT_FLOAT_EQ(r.health->CurrentHealth(), -490.f);
  EXPECT_EQ(r.health->KilledType(), CharacterKillType::HealthEnd);
  ASSERT_EQ(r.ragdoll->forces.size(), 1u);
  // The direction is used at its given length, not normalized: -4 times 0.5 is -2.
  EXPECT_EQ(r.ragdoll->forces[0], engine::Vector3(0, 0, -2));
}

TEST_F(HealthComponentTest, KillTypesEndTheCharacterTheirOwnWay) {
  struct Case {
    CharacterKillType type;
    bool hidden;
    bool ragdollFalls;
  };
  const Case cases[] = {
      {CharacterKillType::Splat, true, false},
      {CharacterKillType::Ragdoll, false, true},
      {CharacterKillType::HealthEnd, false, false},
      // No slicer on this runner: the blade's victim falls whole.
      {CharacterKillType::Cutting, false, true},
      {CharacterKillType::None, false, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string name = "Runner" + std::to_string(index++);
    SCOPED_TRACE(name);
    // index has already been raised here, so Runner0 stands at x = 5 and Runner1 at x = 10. The
    // spacing keeps the runners of different cases out of each other's reach.
    FullRunner r = MakeFull(name, CharacterTeam::Player, {static_cast<float>(index) * 5.f, 0, 0});
    Crowd crowd;
    crowd.Add(r.character);
    r.character->Initialize();

    // The kill goes in through the character, so the whole route to the health part is covered.
    // The requested type decides whether the runner is hidden or falls.
    r.character->KillCharacter(c.type);

    EXPECT_FALSE(r.health->IsAlive());
    EXPECT_EQ(crowd.killed, std::vector<RunningCharacter*>{r.character});
    // Whatever the cause, the death itself goes through the health end.
    EXPECT_EQ(r.health->KilledType(), CharacterKillType::HealthEnd);
    EXPECT_EQ(r.character->gameObject()->ActiveSelf(), !c.hidden);
    // A single false releases the ragdoll to physics once; an empty list means that it was never
    // switched.
    EXPECT_EQ(r.ragdoll->kinematicSwitches, c.ragdollFalls ? std::vector<bool>{false} : std::vector<bool>{});
    EXPECT_FALSE(r.animator->Enabled()) << "a dead character's animator stops";
    // A forced kill pushes with no force.
    ASSERT_EQ(r.ragdoll->forces.size(), 1u);
    EXPECT_EQ(r.ragdoll->forces[0], engine::Vector3(0));
  }
}

TEST_F(HealthComponentTest, TheSlicerCutKillsThroughTheHealthEnd) {
  FullRunner r = MakeFull("Member", CharacterTeam::Player, {0, 0, 0});
  Crowd crowd;
  crowd.Add(r.character);
  r.character->Initialize();
  // Called directly because this runner has no slicer to raise the event.
  r.health->CharacterSlicerOnCharacterSlicerDead();
  EXPECT_FALSE(r.health->IsAlive());
  EXPECT_EQ(r.health->KilledType(), CharacterKillType::HealthEnd);
  EXPECT_EQ(crowd.killed.size(), 1u);
}

TEST_F(HealthComponentTest, OnlyRagdollDeathsPassTheForceOn) {
  struct Case {
    CharacterKillType type;
    bool passed;
  };
  const Case cases[] = {{CharacterKillType::None, false},     {CharacterKillType::Ragdoll, true},
                        {CharacterKillType::Splat, false},    {CharacterKillType::Cutting, false},
                        {CharacterKillType::HealthEnd, true}};
  FullRunner r = MakeFullInitialized("Member", CharacterTeam::Player, {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // One runner serves every case, so a force left from the previous case would be counted again.
    r.ragdoll->forces.clear();
    // The type is set by hand on a living runner, which tests the filter in AddForce without going
    // through a death.
    r.health->SetKilledType(c.type);
    r.health->AddForce({1, 2, 3});
    EXPECT_EQ(r.ragdoll->forces.size(), c.passed ? 1u : 0u);
  }
}

TEST_F(HealthComponentTest, KillSoundsComeFromTheFirstEntryListingTheType) {
  // Cutting appears in both entries to show that order decides: it gets the two splat sounds, not
  // hit and not a mix. HealthEnd is found in the second entry, and Ragdoll, listed in neither,
  // gives null.
  FullRunner r = MakeFull(
      "Member", CharacterTeam::Player, {0, 0, 0}, Plugin::Player,
      {{"_killSoundInfos",
        {{{"KillTypes", {"Splat", "Cutting"}}, {"Sounds", {"splat_1", "splat_2"}}},
         {{"KillTypes", {"Cutting", "HealthEnd"}}, {"Sounds", {"hit"}}}}}});
  // ASSERT ends the test on null, before the next line dereferences the pointer.
  ASSERT_NE(r.health->KillSoundsFor(CharacterKillType::Cutting), nullptr);
  EXPECT_EQ(*r.health->KillSoundsFor(CharacterKillType::Cutting), (std::vector<std::string>{"splat_1", "splat_2"}));
  ASSERT_NE(r.health->KillSoundsFor(CharacterKillType::HealthEnd), nullptr);
  EXPECT_EQ(*r.health->KillSoundsFor(CharacterKillType::HealthEnd), std::vector<std::string>{"hit"});
  EXPECT_EQ(r.health->KillSoundsFor(CharacterKillType::Ragdoll), nullptr);
}

}  // namespace
}  // namespace characters_test
