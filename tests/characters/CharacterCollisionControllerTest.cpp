/*
 * Steps a simulated scene with runners of the three teams and checks what contact leads to: a
 * member recruits a neutral, an enemy dies together with its victim, or the touch is only
 * reported. The rig builds the runners, and a Crowd, where a test uses one, records the recruits
 * and kills of the members added to it. Runners are often created out of reach and then teleported
 * into contact, so frames must run after each move before the result can be read.
 */
#include <string>
#include <vector>

#include "CharacterPartsRig.h"

namespace characters_test {
namespace {

class CharacterCollisionTest : public CharacterPartsTest {
 protected:
  void SetUp() override {
    CharacterPartsTest::SetUp();
    // Set after the base SetUp so nothing there can overwrite it. Recruits take on this colour,
    // which gives the tests a known value to compare with.
    StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Purple);
  }
  // Recruit volumes have radius 0.6: runners closer than 1.2 touch.
  static constexpr float Touching = 1.f;
};

// Ten units apart, nothing may happen. After the teleport the distance is 1, inside the 1.2 reach,
// and the exact one-element list also fails if the same neutral is recruited twice.
TEST_F(CharacterCollisionTest, AMemberRecruitsTheNeutralRunnerItTouchesOnce) {
  FullRunner member = MakeFullInitialized("Member", CharacterTeam::Player, {-10, 0, 0});
  FullRunner neutral = MakeFullInitialized("Neutral", CharacterTeam::None, {0, 0, 0});
  Crowd crowd;
  crowd.Add(member.character);
  RunFrames(3);
  ASSERT_TRUE(crowd.recruited.empty());

  member.character->transform()->SetPosition({-Touching, 0, 0});
  RunFrames(3);

  // The member's capsule and recruit volume both touch the neutral's volume: one recruit.
  EXPECT_EQ(crowd.recruited, std::vector<RunningCharacter*>{neutral.character});
  EXPECT_EQ(neutral.character->CharacterTeam(), CharacterTeam::Player);
  // The neutral was not given Purple by the test; it comes from the StatisticsManager value fixed
  // in SetUp.
  EXPECT_EQ(neutral.character->CharacterColorType(), CharacterColorType::Purple);
  EXPECT_TRUE(crowd.Has(neutral.character));
}

// Reaches contact by movement instead of a teleport, so the recruit has to be noticed while the
// member is under way.
TEST_F(CharacterCollisionTest, AMemberRunningIntoANeutralRecruitsIt) {
  FullRunner member = MakeFullInitialized("Member", CharacterTeam::Player, {0, 0, -6});
  FullRunner neutral = MakeFullInitialized("Neutral", CharacterTeam::None, {0, 0, 0});
  Crowd crowd;
  crowd.Add(member.character);
  member.character->CharacterMovingController()->Move(MoveInfo{engine::Vector3(0, 0, 8)});
  // The order is repeated each frame, and the loop ends at the first recruit. From z = -6 the
  // volumes meet at about -1.2, so 4.8 units at speed 8 take roughly 0.6 seconds; the cap of 120
  // frames keeps a missed contact from looping forever.
  for (int i = 0; i < 120 && crowd.recruited.empty(); ++i) {
    member.character->CharacterMovingController()->Move(MoveInfo{engine::Vector3(0, 0, 8)});
    RunFrame();
  }
  EXPECT_EQ(crowd.recruited, std::vector<RunningCharacter*>{neutral.character});
  EXPECT_LT(member.character->transform()->Position().z, 0.f) << "recruited on contact, before passing it";
}

// The neutrals stand at x = 0, 1, 2 and 3, so each touches only its direct neighbours: 1 apart is
// within 1.2, 2 apart is not. The member touches just the first one, and the rest can join only by
// being passed on from neighbour to neighbour.
TEST_F(CharacterCollisionTest, AWholeClusterOfTouchingNeutralsJoinsThroughTheChain) {
  FullRunner member = MakeFullInitialized("Member", CharacterTeam::Player, {-20, 0, 0});
  std::vector<FullRunner> cluster;
  for (int i = 0; i < 4; ++i)
    cluster.push_back(MakeFullInitialized("N" + std::to_string(i), CharacterTeam::None, {Touching * i, 0, 0}));
  // At x = 8 it is 5 units from the last of the cluster, so the chain cannot reach it.
  FullRunner loner = MakeFullInitialized("Loner", CharacterTeam::None, {Touching * 3 + 5, 0, 0});
  Crowd crowd;
  crowd.Add(member.character);
  RunFrames(3);
  // Neutrals only remember each other.
  EXPECT_TRUE(crowd.recruited.empty());
  // The runner at x = 1 touches those at 0 and 2, hence two remembered neighbours.
  EXPECT_EQ(cluster[1].collision->CharactersReadyToRecruit().size(), 2u);
  EXPECT_EQ(cluster[0].character->CharacterTeam(), CharacterTeam::None);

  member.character->transform()->SetPosition({-Touching, 0, 0});
  RunFrames(3);

  for (const FullRunner& n : cluster) {
    SCOPED_TRACE(n.character->Name());
    EXPECT_EQ(n.character->CharacterTeam(), CharacterTeam::Player);
    EXPECT_TRUE(crowd.Has(n.character));
    // Joining also clears the remembered neighbours, so a recruited runner holds no stale entries.
    EXPECT_TRUE(n.collision->CharactersReadyToRecruit().empty());
  }
  EXPECT_EQ(loner.character->CharacterTeam(), CharacterTeam::None);
  EXPECT_FALSE(crowd.Has(loner.character));
  // The first member plus the four of the cluster.
  EXPECT_EQ(crowd.members.size(), 5u);
}

// Remembered neighbours must follow the current contacts. If the entry for the second runner
// outlived the separation, recruiting the first would pull in a runner 8 units away.
TEST_F(CharacterCollisionTest, NeutralsThatDriftedApartAreForgotten) {
  FullRunner member = MakeFullInitialized("Member", CharacterTeam::Player, {-20, 0, 0});
  FullRunner first = MakeFullInitialized("First", CharacterTeam::None, {0, 0, 0});
  FullRunner second = MakeFullInitialized("Second", CharacterTeam::None, {Touching, 0, 0});
  Crowd crowd;
  crowd.Add(member.character);
  RunFrames(3);
  // An ASSERT, because the later check for an empty list proves nothing unless the pair was
  // remembered first.
  ASSERT_EQ(first.collision->CharactersReadyToRecruit(), std::vector<RunningCharacter*>{second.character});

  second.character->transform()->SetPosition({8, 0, 0});
  RunFrames(3);
  EXPECT_TRUE(first.collision->CharactersReadyToRecruit().empty());

  member.character->transform()->SetPosition({-Touching, 0, 0});
  RunFrames(3);
  EXPECT_EQ(first.character->CharacterTeam(), CharacterTeam::Player);
  EXPECT_EQ(second.character->CharacterTeam(), CharacterTeam::None);
}

// Follows the whole encounter: contact starts a path for both runners, they stay alive while
// running, and both die at the meeting point. The second member, 6 units to the side, shows that
// only the touched one is taken.
TEST_F(CharacterCollisionTest, AnEnemyAndTheMemberItTouchesRunTogetherAndBothDie) {
  FullRunner member = MakeFullInitialized("Member", CharacterTeam::Player, {0, 0, 0});
  FullRunner other = MakeFullInitialized("Other", CharacterTeam::Player, {-6, 0, 0});
  FullRunner enemy = MakeFullInitialized("Enemy", CharacterTeam::Enemy, {0, 0, 10}, Plugin::EnemyWithSuicide);
  Crowd crowd;
  crowd.Add(member.character);
  crowd.Add(other.character);
  RunFrames(2);
  // Enemies keep their own Red although the current crowd colour is Purple.
  ASSERT_EQ(enemy.character->CharacterColorType(), CharacterColorType::Red);

  enemy.character->transform()->SetPosition({0, 0, Touching});
  RunFrame();
  RunFrame();
  EXPECT_FALSE(enemy.recruitCollider->Enabled()) << "the enemy takes one victim only";
  EXPECT_TRUE(enemy.character->CharacterMovingController()->IsMovingOnPath());
  EXPECT_TRUE(member.character->CharacterMovingController()->IsMovingOnPath());
  EXPECT_TRUE(crowd.recruited.empty()) << "a member does not recruit an enemy";
  // Contact alone does not kill; death comes when the run is over.
  EXPECT_TRUE(member.health->IsAlive());

  // Long enough for the run to finish, so the deaths can be checked right after it.
  RunSeconds(0.6);

  EXPECT_FALSE(enemy.health->IsAlive());
  EXPECT_FALSE(member.health->IsAlive());
  EXPECT_TRUE(other.health->IsAlive());
  EXPECT_EQ(crowd.killed, std::vector<RunningCharacter*>{member.character});
  // Splat: both hidden where they met.
  EXPECT_FALSE(enemy.character->gameObject()->ActiveSelf());
  EXPECT_FALSE(member.character->gameObject()->ActiveSelf());
  // Halfway between the member at z = 0 and the enemy at z = 1, so both cover the same 0.5 units.
  const engine::Vector3 meeting(0, 0, Touching / 2);
  EXPECT_LT(glm::length(enemy.character->transform()->Position() - meeting), 0.05f);
  EXPECT_LT(glm::length(member.character->transform()->Position() - meeting), 0.05f);
}

// The enemy's run does not depend on the victim being in a crowd. The neutral dies without
// changing its team.
TEST_F(CharacterCollisionTest, AnEnemyAlsoRunsIntoANeutralRunner) {
  FullRunner neutral = MakeFullInitialized("Neutral", CharacterTeam::None, {0, 0, 0});
  FullRunner enemy = MakeFullInitialized("Enemy", CharacterTeam::Enemy, {0, 0, 10}, Plugin::EnemyWithSuicide);
  RunFrames(2);
  enemy.character->transform()->SetPosition({Touching, 0, 0});
  RunFrames(2);
  EXPECT_TRUE(neutral.character->CharacterMovingController()->IsMovingOnPath());
  RunSeconds(0.6);
  EXPECT_FALSE(enemy.health->IsAlive());
  EXPECT_FALSE(neutral.health->IsAlive());
  EXPECT_EQ(neutral.character->CharacterTeam(), CharacterTeam::None);
}

// Uses the plain enemy plugin, with the two runners touching from the start. A full second of
// contact yields one report, no deaths, and a recruit collider that stays enabled.
TEST_F(CharacterCollisionTest, AnEnemyWithoutASuicideRunOnlyStandsInTheWay) {
  FullRunner member = MakeFullInitialized("Member", CharacterTeam::Player, {0, 0, 0});
  FullRunner enemy = MakeFullInitialized("Enemy", CharacterTeam::Enemy, {0, 0, Touching}, Plugin::Enemy);
  Crowd crowd;
  crowd.Add(member.character);
  std::vector<RunningCharacter*> touched;
  enemy.collision->OnCollisionWithCharacter.Subscribe([&](RunningCharacter* c) { touched.push_back(c); });
  RunSeconds(1.0);
  EXPECT_EQ(touched, std::vector<RunningCharacter*>{member.character}) << "the contact is still reported";
  EXPECT_TRUE(member.health->IsAlive());
  EXPECT_TRUE(enemy.health->IsAlive());
  EXPECT_TRUE(enemy.recruitCollider->Enabled());
  EXPECT_TRUE(crowd.recruited.empty());
}

TEST_F(CharacterCollisionTest, WallsAreReportedOnEnteringAndLeaving) {
  FullRunner member = MakeFullInitialized("Member", CharacterTeam::Player, {0, 0, -10});
  engine::BoxCollider* wall = Slab("Wall", LayerNames::Wall, 1.f, {0, 0, 0});
  // As a trigger the wall reports overlap without pushing the member out, so the member can be
  // placed inside it.
  wall->SetIsTrigger(true);
  std::vector<std::pair<RunningCharacter*, bool>> reports;
  member.collision->OnCollisionWithWall.Subscribe([&](RunningCharacter* c, bool entering) {
    reports.emplace_back(c, entering);
  });
  RunFrames(2);
  ASSERT_TRUE(reports.empty());
  // Teleporting in and out gives one report each way: true on entering, false on leaving.
  member.character->transform()->SetPosition({0, 0, 0});
  RunFrames(2);
  member.character->transform()->SetPosition({0, 0, -10});
  RunFrames(2);
  EXPECT_EQ(reports, (std::vector<std::pair<RunningCharacter*, bool>>{{member.character, true}, {member.character, false}}));
}

// Finishing switches off the collision controller and its recruit collider, so a later touch with
// a neutral has no effect. The enabled check before it shows that the collider was on until then.
TEST_F(CharacterCollisionTest, AFinishedMemberStopsRecruiting) {
  FullRunner member = MakeFullInitialized("Member", CharacterTeam::Player, {-10, 0, 0});
  FullRunner neutral = MakeFullInitialized("Neutral", CharacterTeam::None, {0, 0, 0});
  Crowd crowd;
  crowd.Add(member.character);
  EXPECT_TRUE(member.recruitCollider->Enabled());
  member.character->FinishCharacter();
  EXPECT_FALSE(member.collision->IsActive());
  EXPECT_FALSE(member.recruitCollider->Enabled());

  member.character->transform()->SetPosition({-Touching, 0, 0});
  RunFrames(3);
  EXPECT_TRUE(crowd.recruited.empty());
  EXPECT_EQ(neutral.character->CharacterTeam(), CharacterTeam::None);
}

TEST_F(CharacterCollisionTest, TheCollisionStateIsKept) {
  FullRunner member = MakeFullInitialized("Member", CharacterTeam::Player, {0, 0, 0});
  EXPECT_EQ(member.collision->CharacterCollisionState(), ChartacterCollisionState::Default);
  // Set through the character and read back from its collision controller, which shows that the
  // value is handed on.
  member.character->SetCharacterCollision(ChartacterCollisionState::Tank);
  EXPECT_EQ(member.collision->CharacterCollisionState(), ChartacterCollisionState::Tank);
}

}  // namespace
}  // namespace characters_test
