/*
 * Covers the running character itself: its team and colour, what can be switched on and off, the
 * ways it dies, its life cycle, recruiting and scaling. The character is real, while health,
 * collision, ragdoll and animator are recording parts that count calls and keep their arguments,
 * so the tests can see what it passes on. MakeRunner leaves the character uninitialized, which
 * gives a test room to subscribe or change fields first; MakeInitialized is for tests that start
 * from a running character. Events are raised by hand on the parts to play the game's side, and
 * the results are read from listeners, counters and components.
 */
#include <string>
#include <vector>

#include "CharacterTestRig.h"
#include "platform/tween/AnimationCurve.h"

namespace characters_test {
namespace {

// Adds nothing to the shared fixture; it only gives this group of tests a name of its own in the
// results. The other empty fixtures below do the same.
class CharacterTeamsTest : public CharacterTest {};

TEST_F(CharacterTeamsTest, NeutralRunnerWearsTheNeutralColourUntilRecruited) {
  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Purple);
  // Three different colours are in play, so the source of the worn one is clear: Blue is authored,
  // Purple is saved, and a neutral runner must show neither.
  Runner r = MakeRunner("Neutral", CharacterTeam::None, CharacterColorType::Blue);
  std::vector<CharacterTeam> teams;
  std::vector<CharacterColorType> colours;
  // Subscribed before Initialize, so that events raised during initialization are caught too; the
  // two empty lists below depend on this.
  r.character->OnTeamChanged.Subscribe([&](CharacterTeam t) { teams.push_back(t); });
  r.character->OnColorChanged.Subscribe([&](const CharacterColorInfo& c) { colours.push_back(c.Type); });

  r.character->Initialize();

  EXPECT_EQ(r.character->CharacterTeam(), CharacterTeam::None);
  EXPECT_EQ(r.character->CharacterColorType(), CharacterColorType::None);
  EXPECT_TRUE(colours.empty()) << "a character without a team does not apply its colour";
  EXPECT_TRUE(teams.empty());
  EXPECT_EQ(r.renderer->SharedMaterial(), MaterialOf(CharacterColorType::None));
  EXPECT_TRUE(r.body->IsKinematic()) << "neutral runners are not pushed around";

  r.character->SetCharacterTeam(CharacterTeam::Player);

  // Comparing whole lists checks the number of events as well as their value: one team change and
  // one colour change for one recruitment.
  EXPECT_EQ(teams, std::vector<CharacterTeam>{CharacterTeam::Player});
  EXPECT_EQ(colours, std::vector<CharacterColorType>{CharacterColorType::Purple}) << "takes the saved player colour";
  EXPECT_EQ(r.character->CharacterColorType(), CharacterColorType::Purple);
  EXPECT_EQ(r.renderer->SharedMaterial(), MaterialOf(CharacterColorType::Purple));
  EXPECT_FALSE(r.body->IsKinematic());

  // The same team again changes nothing.
  r.character->SetCharacterTeam(CharacterTeam::Player);
  // The counts from the first change must stand, so repeating a team neither raises events nor
  // applies the colour again.
  EXPECT_EQ(teams.size(), 1u);
  EXPECT_EQ(colours.size(), 1u);

  // Back to neutral (a member that left the crowd): kinematic again, colour kept.
  r.character->SetCharacterTeam(CharacterTeam::None);
  EXPECT_EQ(teams.back(), CharacterTeam::None);
  EXPECT_TRUE(r.body->IsKinematic());
}

// The saved colour is Green throughout. Enemies keep what was authored, crowd members turn Green,
// and a runner without a team gets None even though Red was authored.
TEST_F(CharacterTeamsTest, StartTeamDecidesTheColourAfterInitialization) {
  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Green);
  struct Case {
    CharacterTeam team;
    CharacterColorType authored;
    CharacterColorType expected;
  };
  const Case cases[] = {
      {CharacterTeam::Enemy, CharacterColorType::Red, CharacterColorType::Red},
      {CharacterTeam::Enemy, CharacterColorType::Blue, CharacterColorType::Blue},
      // A crowd member always wears the player's colour, whatever was authored.
      {CharacterTeam::Player, CharacterColorType::Blue, CharacterColorType::Green},
      {CharacterTeam::Player, CharacterColorType::Storage, CharacterColorType::Green},
      {CharacterTeam::None, CharacterColorType::Red, CharacterColorType::None},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string name = "Runner" + std::to_string(index++);
    Runner r = MakeRunner(name, c.team, c.authored);
    std::vector<CharacterColorType> applied;
    r.character->OnColorChanged.Subscribe([&](const CharacterColorInfo& info) { applied.push_back(info.Type); });
    r.character->Initialize();
    SCOPED_TRACE(name);
    EXPECT_EQ(r.character->CharacterTeam(), c.team);
    EXPECT_EQ(r.character->CharacterColorType(), c.expected);
    EXPECT_EQ(r.renderer->SharedMaterial(), MaterialOf(c.expected));
    // Without a team no colour event is raised at all. With a team there must be at least one;
    // only the last is compared, because that is the colour listeners are left with.
    if (c.team == CharacterTeam::None) {
      EXPECT_TRUE(applied.empty());
    } else {
      ASSERT_FALSE(applied.empty());
      EXPECT_EQ(applied.back(), c.expected);
    }
  }
}

// Wearing the player's colour and following it are two things. Both members start in Orange, but
// only the one authored as Storage moves on to LightGreen when the saved colour changes; the one
// authored as Blue stays Orange, and the enemy stays Red.
TEST_F(CharacterTeamsTest, OnlyCharactersThatFollowTheSavedColourAreRecoloured) {
  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Orange);
  Runner follower = MakeInitialized("Follower", CharacterTeam::Player, CharacterColorType::Storage);
  Runner fixedMember = MakeInitialized("Fixed", CharacterTeam::Player, CharacterColorType::Blue);
  Runner enemy = MakeInitialized("Enemy", CharacterTeam::Enemy, CharacterColorType::Red);
  int followerEvents = 0, fixedEvents = 0, enemyEvents = 0;
  CharacterColorInfo lastInfo;
  follower.character->OnColorChanged.Subscribe([&](const CharacterColorInfo& info) {
    ++followerEvents;
    // The listener is handed a reference, so the info is copied for the checks after the event.
    lastInfo = info;
  });
  fixedMember.character->OnColorChanged.Subscribe([&](const CharacterColorInfo&) { ++fixedEvents; });
  enemy.character->OnColorChanged.Subscribe([&](const CharacterColorInfo&) { ++enemyEvents; });

  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::LightGreen);

  EXPECT_EQ(followerEvents, 1);
  EXPECT_EQ(lastInfo.Type, CharacterColorType::LightGreen);
  EXPECT_EQ(lastInfo.MainMaterial.Get(), MaterialOf(CharacterColorType::LightGreen));
  EXPECT_EQ(follower.character->CharacterColorType(), CharacterColorType::LightGreen);
  EXPECT_EQ(fixedEvents, 0);
  EXPECT_EQ(fixedMember.character->CharacterColorType(), CharacterColorType::Orange);
  EXPECT_EQ(enemyEvents, 0);
  EXPECT_EQ(enemy.character->CharacterColorType(), CharacterColorType::Red);
  EXPECT_EQ(enemy.renderer->SharedMaterial(), MaterialOf(CharacterColorType::Red));

  // A disposed follower no longer listens.
  follower.character->Dispose();
  // The change to Blue must pass the disposed follower by: its event count stays at 1 and it keeps
  // LightGreen.
  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Blue);
  EXPECT_EQ(followerEvents, 1);
  EXPECT_EQ(follower.character->CharacterColorType(), CharacterColorType::LightGreen);
}

TEST_F(CharacterTeamsTest, WithoutAColourTableCharactersGetTheEmptyColour) {
  // The table is taken away before the runner is initialized, since that is when a character looks
  // up its colour.
  Expect(ApplyFields(GameManager::Instance(), {{"_characterColors", nullptr}}));
  // Opened before the runner is made, because the message is expected during its initialization.
  engine::LogCapture log;
  Runner r = MakeInitialized("Enemy", CharacterTeam::Enemy, CharacterColorType::Red);
  EXPECT_EQ(r.character->CharacterColorInfo().MainMaterial.Get(), nullptr);
  EXPECT_EQ(r.renderer->SharedMaterial(), nullptr) << "the authored material is kept";
  EXPECT_TRUE(log.Contains("colour table"));
}

class CharacterActivityTest : public CharacterTest {};

// A mover that is switched off shows in two places: the collider is disabled and the body becomes
// kinematic. Both are checked for each activity type.
TEST_F(CharacterActivityTest, MoveActivitySwitchesTheMoverAndObjectsFollowTheirType) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  EXPECT_FALSE(r.moveEffect->ActiveSelf()) << "move effects start off";
  EXPECT_TRUE(r.collider->Enabled());

  struct Case {
    bool available;
    CharacterActivityType type;
    bool colliderOn;
    bool kinematic;
  };
  // The rows run in order on one runner, so each starts from what the last one left. The first
  // passes type None and must change nothing, the second switches the mover off, and the third
  // brings it back through All, which therefore includes Move.
  const Case cases[] = {
      {false, CharacterActivityType::None, true, false},
      {false, CharacterActivityType::Move, false, true},
      {true, CharacterActivityType::All, true, false},
      {false, CharacterActivityType::All, false, true},
  };
  for (const Case& c : cases) {
    r.character->SwitchCharacterAvailability(c.available, c.type);
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(r.collider->Enabled(), c.colliderOn);
    EXPECT_EQ(r.body->IsKinematic(), c.kinematic);
  }

  // Type None leaves the effect off even when asked to switch on. The last call names no type, and
  // its default still reaches the move effect.
  r.character->SwitchCharacterObjectAvailability(true, CharacterObjectActivityType::None);
  EXPECT_FALSE(r.moveEffect->ActiveSelf());
  r.character->SwitchCharacterObjectAvailability(true, CharacterObjectActivityType::MoveEffect);
  EXPECT_TRUE(r.moveEffect->ActiveSelf());
  r.character->SwitchCharacterObjectAvailability(false);
  EXPECT_FALSE(r.moveEffect->ActiveSelf());
}

TEST_F(CharacterActivityTest, FinishingMarksTheCharacterAndTellsListeners) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  int finished = 0;
  r.character->OnCharacterFinished.Subscribe([&] { ++finished; });
  EXPECT_FALSE(r.character->IsFinished());
  r.character->FinishCharacter();
  EXPECT_TRUE(r.character->IsFinished());
  EXPECT_EQ(finished, 1);
}

// Neither runner is initialized, so the centre point has to be available before that. With the
// field unset it is the character's own transform; with a path it is the transform found there.
TEST_F(CharacterActivityTest, CenterPointFallsBackToTheCharacter) {
  Runner plain = MakeRunner("Plain", CharacterTeam::None, CharacterColorType::None);
  EXPECT_EQ(plain.character->CenterPoint(), plain.character->transform());
  Runner hips = MakeRunner("WithHips", CharacterTeam::None, CharacterColorType::None, {0, 0, 0}, Plugin::Player,
                           {{"_centerPoint", "WithHips/Model"}});
  EXPECT_EQ(hips.character->CenterPoint(), hips.rotation);
}

class CharacterKillTest : public CharacterTest {};

// All kill types share one path, through health to the killed event and disposal, and differ only
// in the ending. Splat hides the object, Ragdoll and Cutting let the body fall, and HealthEnd does
// neither.
TEST_F(CharacterKillTest, EveryKillTypeKillsThroughHealthAndPlaysItsOwnEnding) {
  struct Case {
    CharacterKillType type;
    bool hidden;
    bool ragdollFalls;
  };
  const Case cases[] = {
      {CharacterKillType::Splat, true, false},
      {CharacterKillType::Ragdoll, false, true},
      // Without a slicer to cut it, a body killed by a blade falls whole.
      {CharacterKillType::Cutting, false, true},
      {CharacterKillType::HealthEnd, false, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string name = "Member" + std::to_string(index++);
    SCOPED_TRACE(name);
    Runner r = MakeInitialized(name, CharacterTeam::Player, CharacterColorType::Storage);
    std::vector<RunningCharacter*> killed;
    r.character->OnCharacterKilled.Subscribe([&](RunningCharacter* who) { killed.push_back(who); });

    r.character->KillCharacter(c.type);

    // A list with exactly one entry shows that the kill went through health once and kept its
    // type.
    EXPECT_EQ(r.health->forcedKills, std::vector<CharacterKillType>{c.type});
    EXPECT_EQ(killed, std::vector<RunningCharacter*>{r.character});
    EXPECT_TRUE(r.character->IsDisposed());
    EXPECT_EQ(r.health->disposeCount, 1);
    EXPECT_EQ(r.collision->disposeCount, 1);
    EXPECT_FALSE(r.collider->Enabled()) << "the mover is switched off";
    EXPECT_EQ(!r.character->gameObject()->ActiveSelf(), c.hidden);
    // A falling body is switched to non-kinematic exactly once, recorded as a single false. For
    // the other endings the list must be empty: the ragdoll is not touched.
    EXPECT_EQ(r.ragdoll->kinematicSwitches, c.ragdollFalls ? std::vector<bool>{false} : std::vector<bool>{});
    // The animator is killed only where the ragdoll takes over the body.
    EXPECT_EQ(r.animator->killCount, c.ragdollFalls ? 1 : 0);
  }
}

TEST_F(CharacterKillTest, DeathReportedByHealthRemovesTheCharacterOnce) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  int killed = 0;
  r.character->OnCharacterKilled.Subscribe([&](RunningCharacter*) { ++killed; });
  // The test plays the part of the health component: the value goes to zero first, then the death
  // is reported, as opposed to a kill that starts at the character.
  r.health->health = 0;
  r.health->OnKilled.Invoke();
  EXPECT_EQ(killed, 1);
  // A dead character is killed again by a hazard: health refuses, nobody is told twice.
  r.character->KillCharacter(CharacterKillType::Cutting);
  EXPECT_EQ(killed, 1);
}

TEST_F(CharacterKillTest, WithoutHealthComponentTheCharacterStillDies) {
  Runner r = MakeRunner("Member", CharacterTeam::Player, CharacterColorType::Storage);
  // Cleared before Initialize, which is where the character connects to its parts. With no health
  // to report the death, KillCharacter has to finish the job itself: one event, and the object
  // hidden as for any Splat.
  Expect(ApplyFields(r.character, {{"_healthComponent", nullptr}}));
  r.character->Initialize();
  int killed = 0;
  r.character->OnCharacterKilled.Subscribe([&](RunningCharacter*) { ++killed; });
  r.character->KillCharacter(CharacterKillType::Splat);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(r.character->gameObject()->ActiveSelf());
}

// Hiding always deactivates the object, but disposal depends on the argument. Passing false keeps
// the character usable; leaving it out disposes it.
TEST_F(CharacterKillTest, HidingDeactivatesAndOptionallyDisposes) {
  Runner keep = MakeInitialized("Keep", CharacterTeam::Player, CharacterColorType::Storage);
  keep.character->HideCharacter(false);
  EXPECT_FALSE(keep.character->gameObject()->ActiveSelf());
  EXPECT_FALSE(keep.character->IsDisposed());
  Runner gone = MakeInitialized("Gone", CharacterTeam::Player, CharacterColorType::Storage);
  gone.character->HideCharacter();
  EXPECT_TRUE(gone.character->IsDisposed());
}

class CharacterLifecycleTest : public CharacterTest {};

// Follows the listener counts as well as the calls, since a listener left behind would go on
// reacting for a character that is gone.
TEST_F(CharacterLifecycleTest, InitializeWiresTheSubControllersAndDisposeUndoesThePartsOnce) {
  Runner r = MakeRunner("Member", CharacterTeam::Player, CharacterColorType::Storage);
  r.character->Initialize();
  EXPECT_EQ(r.health->initializeCount, 1);
  EXPECT_EQ(r.animator->initializeCount, 1);
  EXPECT_EQ(r.ragdoll->initializeCount, 1);
  EXPECT_EQ(r.collision->initializeCount, 1);
  EXPECT_EQ(r.collision->OnCollisionWithCharacter.Count(), 1) << "the player plug-in listens";
  EXPECT_EQ(r.character->OnTeamChanged.Count(), 3) << "mover, team colouring and the worn skin listen";

  r.character->Dispose();
  EXPECT_EQ(r.health->disposeCount, 1);
  EXPECT_EQ(r.collision->disposeCount, 1);
  // After the first Dispose all three events are back to no listeners.
  EXPECT_EQ(r.collision->OnCollisionWithCharacter.Count(), 0);
  EXPECT_EQ(r.character->OnTeamChanged.Count(), 0);
  EXPECT_EQ(r.health->OnKilled.Count(), 0);

  // The showroom initializes the same character again and disposes it again: the base
  // part follows every time, the plug-in, collision and team parts only the first time.
  r.character->Initialize();
  r.character->Dispose();
  EXPECT_EQ(r.health->disposeCount, 2);
  EXPECT_EQ(r.animator->disposeCount, 2);
  EXPECT_EQ(r.collision->disposeCount, 1);
  // The counter was 0 after the first round, so this one listener comes from the second
  // Initialize; the plug-in part of Dispose does not run again to remove it.
  EXPECT_EQ(r.collision->OnCollisionWithCharacter.Count(), 1);
}

// Tank is set first so that the return to Default is a real change and not just the starting
// value.
TEST_F(CharacterLifecycleTest, CollisionStateGoesToTheCollisionController) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  r.character->SetCharacterCollision(ChartacterCollisionState::Tank);
  EXPECT_EQ(r.collision->state, ChartacterCollisionState::Tank);
  r.character->SetCharacterCollision(ChartacterCollisionState::Default);
  EXPECT_EQ(r.collision->state, ChartacterCollisionState::Default);
}

class CharacterRecruitTest : public CharacterTest {};

// A touch reported by collision and a direct RecruitCharacter call end in the same event. The same
// neutral is reported both times, so the list grows from 1 to 2: the character passes on each
// report without filtering repeats.
TEST_F(CharacterRecruitTest, PlayerSideRecruitsWhatItTouches) {
  Runner member = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  Runner neutral = MakeInitialized("Neutral", CharacterTeam::None, CharacterColorType::None);
  std::vector<RunningCharacter*> recruited;
  member.character->OnRecruitNewCharacter.Subscribe([&](RunningCharacter* c) { recruited.push_back(c); });

  member.collision->OnCollisionWithCharacter.Invoke(neutral.character);
  EXPECT_EQ(recruited, std::vector<RunningCharacter*>{neutral.character});
  member.character->RecruitCharacter(neutral.character);
  EXPECT_EQ(recruited.size(), 2u);
  // A recruiting member leaves its collision's recruit switch alone; only the enemy in the next
  // test turns it off.
  EXPECT_TRUE(member.collision->recruitSwitches.empty());
}

TEST_F(CharacterRecruitTest, EnemyWithSuicideRunsAtItsVictimOthersOnlyStand) {
  Runner member = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  Runner suicidal = MakeInitialized("Suicidal", CharacterTeam::Enemy, CharacterColorType::Red, {2, 0, 0},
                                    Plugin::EnemyWithSuicide);
  Runner standing = MakeInitialized("Standing", CharacterTeam::Enemy, CharacterColorType::Red, {4, 0, 0}, Plugin::Enemy);
  std::vector<RunningCharacter*> recruitReports;
  suicidal.character->OnRecruitNewCharacter.Subscribe([&](RunningCharacter* c) { recruitReports.push_back(c); });

  suicidal.collision->OnCollisionWithCharacter.Invoke(member.character);
  auto* suicide = suicidal.character->GetComponent<RecordingSuicide>();
  ASSERT_NE(suicide, nullptr);
  EXPECT_EQ(suicide->victims, std::vector<RunningCharacter*>{member.character});
  // Once it has a victim, the enemy turns recruiting off, exactly one time.
  EXPECT_EQ(suicidal.collision->recruitSwitches, std::vector<bool>{false});
  EXPECT_TRUE(recruitReports.empty()) << "enemies do not recruit";

  // A plain enemy has no listener on the collision event, so raising it below reaches nobody and
  // changes nothing.
  EXPECT_EQ(standing.collision->OnCollisionWithCharacter.Count(), 0);
  standing.collision->OnCollisionWithCharacter.Invoke(member.character);
  EXPECT_TRUE(standing.collision->recruitSwitches.empty());
}

class CharacterScaleTest : public CharacterTest {};

// Each change adds its value to the target of the one before: 1 + 0.5 + 0.5 = 2 on y. Starting the
// second from a half-grown 1.25 would end at 1.75 instead.
TEST_F(CharacterScaleTest, ScaleChangesAddUpOnTheirAxis) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  TweenInfo grow;
  grow.Duration = 0.2f;
  grow.Value = 0.5f;
  r.character->ChangeScale(grow, VectorAxis::Y);
  RunFrames(3);  // half way: the second change starts from the target, not from here
  r.character->ChangeScale(grow, VectorAxis::Y);
  // The target is known as soon as the call returns, before the tween has moved the object.
  EXPECT_FLOAT_EQ(r.character->TargetScale().y, 2.f);
  // Longer than the 0.2 s of the tween, so the scale has settled on its target.
  RunSeconds(0.3);
  const engine::Vector3 scale = r.character->transform()->LocalScale();
  EXPECT_FLOAT_EQ(scale.y, 2.f);
  EXPECT_FLOAT_EQ(scale.x, 1.f);
  EXPECT_FLOAT_EQ(scale.z, 1.f);
}

TEST_F(CharacterScaleTest, OnlySingleAxesAreScaled) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  TweenInfo grow;
  grow.Duration = 0.f;
  grow.Value = 1.f;
  // All, a pair of axes and no axis are each refused. A value of 1 would double whichever axis it
  // reached, so an unchanged scale of 1 on every axis shows that nothing was applied, not even to
  // the target.
  for (VectorAxis axis : {VectorAxis::All, VectorAxis::X | VectorAxis::Y, static_cast<VectorAxis>(0)})
    r.character->ChangeScale(grow, axis);
  RunFrames(2);
  EXPECT_EQ(r.character->transform()->LocalScale(), engine::Vector3(1.f));
  EXPECT_EQ(r.character->TargetScale(), engine::Vector3(1.f));

  // The same change on a single axis does work, taking z from 1 to 2 and leaving x and y alone.
  r.character->ChangeScale(grow, VectorAxis::Z);
  RunFrames(2);
  EXPECT_EQ(r.character->transform()->LocalScale(), engine::Vector3(1.f, 1.f, 2.f));
}

TEST_F(CharacterScaleTest, AnAuthoredCurveShapesTheChange) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  TweenInfo info;
  info.Duration = 1.f;
  info.Value = 1.f;
  // Jumps to the end at once, then holds.
  info.Curve = engine::AnimationCurve({engine::Keyframe{0.f, 1.f}, engine::Keyframe{1.f, 1.f}});
  r.character->ChangeScale(info, VectorAxis::X);
  // A few frames are only a small part of the 1 s duration. A change that grew evenly over time
  // would still be close to 1 here, so a scale of 2 can only come from the curve.
  RunFrames(3);
  EXPECT_NEAR(r.character->transform()->LocalScale().x, 2.f, 1e-4);
}

}  // namespace
}  // namespace characters_test
