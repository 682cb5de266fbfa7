/*
 * Drives a crowd of runners through a real engine loop and checks what the crowd controller does
 * with touches, boosts, deaths, recruitments and speed upgrades. The fixture builds the crowd, its
 * control point and its input reader from named objects and JSON fields, then the tests push input
 * through a scripted finger and step frames. Two paths feed the crowd: finger positions travel
 * through the input system, while finger down and up arrive as bus messages. Contacts are not
 * simulated; tests invoke a runner's collision event directly. Expected velocities are speeds
 * multiplied by the fixed time step, so they hold for whatever step length the engine uses.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CharacterTestRig.h"
#include "TouchInputRig.h"
#include "characters/InputReaderBase.h"
#include "characters/LevelCrowdController.h"
#include "platform/runtime/Log.h"
#include "retention/IdleController.h"
#include "retention/IdleTypes.h"

namespace characters_test {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float SideSpeed = 5.f;
constexpr float BoostSpeed = 8.f;
constexpr float OffsetPerCharacter = 0.25f;
constexpr float MovingAcceleration = 60.f;
constexpr float StopAcceleration = 3.f;
// Caps the sideways part of a member's facing: a pull of 100 pixels still gives a facing x of 0.5.
constexpr float XForwardBounds = 0.5f;
constexpr float RecruitEventDelay = 0.5f;

class CrowdTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // The base fixture is set up first and torn down last, so the scripted input exists only while
    // the engine it is added to is in use.
    touches.Attach(GameEngine());
  }
  void TearDown() override {
    touches.Detach();
    CharacterTest::TearDown();
  }

  // A crowd whose start members stand at the given positions, initialized in the level's
  // order: the crowd first, then its runners.
  LevelCrowdController* MakeCrowd(const std::vector<Vector3>& startPositions, bool withReader = true) {
    // The reader has to be wired to the same two event keys that Press and Lift send, or the crowd
    // would never learn of the finger.
    if (withReader) {
      reader = CreateWith<InputReaderBase>("CrowdInput");
      Expect(ApplyFields(reader, {{"_downEventKey", EventKeys::GameDefaultPointerDown},
                                  {"_upEventKey", EventKeys::GameDefaultPointerUp}}));
    }
    controlPoint = engine::GameObject::Create("ControlPoint")->transform();
    engine::Json names = engine::Json::array();
    for (size_t i = 0; i < startPositions.size(); ++i) {
      const std::string name = "Start" + std::to_string(i);
      // Members are created in list order, so members[i] stands at startPositions[i] and is named
      // "Start" plus i. They begin neutral; joining the player's team is left to the crowd.
      members.push_back(MakeRunner(name, CharacterTeam::None, CharacterColorType::Storage, startPositions[i]));
      names.push_back(name);
    }
    // Created after the reader, control point and members, because its fields refer to them by
    // name.
    crowd = CreateWith<LevelCrowdController>("Crowd");
    engine::Json fields = {{"_startCharacters", names},
                           {"_controlPoint", "ControlPoint"},
                           {"_boostMovingSpeed", BoostSpeed},
                           {"_sideSpeed", SideSpeed},
                           {"_cameraOffsetPerCharacter", OffsetPerCharacter},
                           {"_recruitSounds", {"Recruit1", "Recruit2"}},
                           {"_delayBetweenRecruitEvents", RecruitEventDelay},
                           {"_moveSettings",
                            {{"MovingAcceleration", MovingAcceleration},
                             {"StopAcceleration", StopAcceleration},
                             {"XForwardBounds", XForwardBounds}}}};
    // Left out entirely when there is no reader, which is how the missing-reader test gets its
    // crowd.
    if (withReader) fields["_crowdInputReader"] = "CrowdInput";
    Expect(ApplyFields(crowd, fields));
    crowd->Initialize();
    for (Runner& r : members) r.character->Initialize();
    return crowd;
  }

  // The runner is initialized but not added to members, so members keeps holding the start
  // characters alone.
  Runner Neutral(const std::string& name, const Vector3& position) {
    return MakeInitialized(name, CharacterTeam::None, CharacterColorType::Storage, position);
  }

  // The frame between the script and the message lets the input system take up the touch before
  // the down event is handled. The crowd's steps under the drag therefore start with the next
  // frame.
  void Press(Vector2 at) {
    touches.script.Press(0, at);
    RunFrame();
    TouchInputRig::SendDown();
  }
  // The release frame still runs as part of the drag; the stop comes from the up message sent
  // after it, and callers can check it without another frame.
  void Lift() {
    touches.script.Release(0);
    RunFrame();
    TouchInputRig::SendUp();
  }

  // Unwraps the crowd's handles into plain pointers, in crowd order, so tests can compare
  // membership and order in one go.
  std::vector<RunningCharacter*> Crowd() const {
    std::vector<RunningCharacter*> out;
    for (const auto& c : crowd->CurrentCharacters()) out.push_back(c.Get());
    return out;
  }
  // Reads the card anew on each call, so a value taken before an upgrade must be kept in a local
  // to compare with the later one.
  float SpeedCard() const { return IdleController::Instance()->GetIdleInfo(IdleTypes::Speed).modificator; }
  static float Step() { return engine::Time::FixedDeltaTime(); }

  TouchInputRig touches;
  // These stay null until MakeCrowd runs, and reader stays null after it when the crowd is built
  // without one.
  InputReaderBase* reader = nullptr;
  engine::Transform* controlPoint = nullptr;
  LevelCrowdController* crowd = nullptr;
  std::vector<Runner> members;
};

TEST_F(CrowdTest, StartMembersFormThePlayersCrowdAndAreHeldStillBeforeAnyTouch) {
  MakeCrowd({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  ASSERT_EQ(Crowd(), (std::vector<RunningCharacter*>{members[0].character, members[1].character, members[2].character}))
      << "in start list order";
  for (const Runner& r : members) {
    // MakeCrowd made them with team None, so the team seen here was given by the crowd.
    EXPECT_EQ(r.character->CharacterTeam(), CharacterTeam::Player);
    EXPECT_NE(r.character->CharacterColorType(), CharacterColorType::None) << "the player's colour";
    EXPECT_FALSE(r.body->IsKinematic());
    EXPECT_EQ(r.collision->state, ChartacterCollisionState::Default);
  }
  // Three members at 0.25 each give 0.75.
  EXPECT_FLOAT_EQ(crowd->CameraOffset(), 3 * OffsetPerCharacter);
  EXPECT_FALSE(crowd->IsAutoRun());
  EXPECT_TRUE(crowd->IsAliveStartCharacter());

  // Something releases a member's hold: the crowd holds it again on the next physics step.
  members[1].moving->AddForce(Vector3(0, 0, 100));
  // Shows that the force really released the hold; otherwise the check after the next frame would
  // pass without the crowd doing anything.
  ASSERT_FALSE(members[1].moving->IsSlowDowning());
  RunFrame();
  EXPECT_TRUE(members[1].moving->IsSlowDowning());
  // The force may act for a moment before the hold returns, hence a tolerance of 0.05 instead of
  // exact rest.
  RunFrames(10);
  for (size_t i = 0; i < members.size(); ++i)
    EXPECT_NEAR(members[i].character->transform()->Position().z, 0.f, 0.05f) << "member " << i;
}

TEST_F(CrowdTest, DragBecomesOneVelocityAndFacingForEveryMember) {
  MakeCrowd({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  const float speed = SpeedCard();
  // Guards the forward checks below, which would mean little with a running speed close to zero.
  ASSERT_GT(speed * Step(), 0.01f) << "the card's speed makes the crowd run";
  std::vector<Vector3> start;
  for (const Runner& r : members) start.push_back(r.character->transform()->Position());

  Press({100, 100});
  // The finger moves 100 pixels to the right, which gives a sideways velocity of 100 * 5 = 500
  // times the step.
  touches.script.MoveTo(0, {200, 100});
  RunFrame();
  // First step: the full sideways pull at once, the forward part only one acceleration step.
  Vector3 v = crowd->CurrentVelocity();
  EXPECT_NEAR(v.x, 100.f * SideSpeed * Step(), 1e-5f);
  // Forward speed grows by at most 60 times the step in one step, so a card speed below 60 is
  // reached at once and a higher one is cut to 60.
  EXPECT_NEAR(v.z, std::min(speed * Step(), MovingAcceleration * Step()), 1e-5f);
  for (const Runner& r : members) {
    // Exact equality is intended: members take the crowd's velocity as it is and don't work out
    // their own.
    EXPECT_EQ(r.moving->CurrentVelocity(), v);
    EXPECT_FALSE(r.moving->IsSlowDowning());
    const Vector3 f = r.moving->TargetForward();
    EXPECT_FLOAT_EQ(f.x, XForwardBounds) << "a hard sideways pull still faces mostly forward";
    EXPECT_GT(f.z, 0.f);
  }
  // A dot product this close to 1 means the two directions differ by less than one degree.
  EXPECT_NEAR(glm::dot(controlPoint->Forward(), engine::math::Normalized(Vector3(1, 0, 1))), 1.f, 1e-4f);

  // With the step above this makes ten, enough to gain up to 600 times the step in forward speed.
  RunFrames(9);
  v = crowd->CurrentVelocity();
  EXPECT_NEAR(v.z, speed * Step(), 1e-5f) << "the forward part reached the running speed";
  // Each later step keeps 0.9875 of the pull while the finger rests: after nine steps about 89.3
  // of the 100 pixels remain.
  EXPECT_NEAR(v.x, 100.f * std::pow(0.9875f, 9.f) * SideSpeed * Step(), 1e-4f) << "the held drag fades";

  // Everyone moved by the same displacement: the formation is kept.
  const Vector3 moved = members[0].character->transform()->Position() - start[0];
  EXPECT_GT(moved.z, 0.f);
  EXPECT_GT(moved.x, 0.f);
  // Starts at 1 because member 0 supplies the displacement the others are measured against.
  for (size_t i = 1; i < members.size(); ++i)
    EXPECT_LT(glm::length(members[i].character->transform()->Position() - start[i] - moved), 1e-3f) << "member " << i;
}

TEST_F(CrowdTest, LiftingTheFingerStopsEveryMember) {
  MakeCrowd({{-1, 0, 0}, {1, 0, 0}});
  Press({100, 100});
  RunFrames(20);
  // Without this the zero velocity after the lift could come from a crowd that never ran.
  ASSERT_GT(members[0].moving->CurrentVelocity().z, 0.f);

  Lift();
  // Positions are taken after the lift, so the ten frames below would reveal any coasting.
  std::vector<Vector3> held;
  for (const Runner& r : members) {
    EXPECT_EQ(r.moving->CurrentVelocity(), Vector3(0.f));
    EXPECT_TRUE(r.moving->IsSlowDowning());
    held.push_back(r.character->transform()->Position());
  }
  RunFrames(10);
  for (size_t i = 0; i < members.size(); ++i)
    EXPECT_LT(glm::length(members[i].character->transform()->Position() - held[i]), 1e-4f);
}

TEST_F(CrowdTest, BoostRunsTheCrowdWithoutAFingerUntilItEnds) {
  MakeCrowd({{-1, 0, 0}, {1, 0, 0}});
  const float z0 = members[0].character->transform()->Position().z;
  crowd->SwitchBoostActivity(true);
  EXPECT_TRUE(crowd->IsAutoRun());
  EXPECT_FLOAT_EQ(crowd->CurrentMoveSpeed(), BoostSpeed);
  // The boost reaches the members' collision state at once, before a frame has run.
  for (const Runner& r : members) EXPECT_EQ(r.collision->state, ChartacterCollisionState::Tank);
  RunFrames(20);
  EXPECT_NEAR(crowd->CurrentVelocity().z, BoostSpeed * Step(), 1e-5f);
  EXPECT_GT(members[0].character->transform()->Position().z, z0);

  // Lifting the finger during the boost does not stop the crowd.
  Press({100, 100});
  RunFrames(3);
  Lift();
  for (const Runner& r : members) {
    EXPECT_FALSE(r.moving->IsSlowDowning());
    EXPECT_NEAR(r.moving->CurrentVelocity().z, BoostSpeed * Step(), 1e-5f);
  }
  // A further frame shows that the lift leaves no delayed stop behind.
  RunFrame();
  for (const Runner& r : members) EXPECT_NEAR(r.moving->CurrentVelocity().z, BoostSpeed * Step(), 1e-5f);

  // The boost ends with no finger down: the crowd stops.
  crowd->SwitchBoostActivity(false);
  EXPECT_FALSE(crowd->IsAutoRun());
  EXPECT_FLOAT_EQ(crowd->CurrentMoveSpeed(), crowd->DefaultMovingSpeed());
  // No frame runs after the boost is switched off, so the stop has to happen inside that call.
  for (const Runner& r : members) {
    EXPECT_EQ(r.collision->state, ChartacterCollisionState::Default);
    EXPECT_EQ(r.moving->CurrentVelocity(), Vector3(0.f));
  }
}

// Counterpart of the test above: the same switch-off must not stop the crowd while the finger is
// still down.
TEST_F(CrowdTest, BoostEndingWhileDraggingKeepsTheCrowdRunning) {
  MakeCrowd({{0, 0, 0}});
  crowd->SwitchBoostActivity(true);
  Press({100, 100});
  RunFrames(10);
  crowd->SwitchBoostActivity(false);
  EXPECT_FALSE(members[0].moving->IsSlowDowning());
  // Gives the forward speed time to settle from the boost's 8 to the card's value.
  RunFrames(30);
  EXPECT_NEAR(crowd->CurrentVelocity().z, SpeedCard() * Step(), 1e-5f) << "back to the card's speed, still running";
}

TEST_F(CrowdTest, KilledMemberLeavesTheCrowdAndTheNeutralTeam) {
  MakeCrowd({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  // The death takes the member out of the crowd during this call; the checks that follow run no
  // frame in between.
  members[1].character->KillCharacter(CharacterKillType::HealthEnd);
  EXPECT_EQ(Crowd(), (std::vector<RunningCharacter*>{members[0].character, members[2].character}));
  EXPECT_EQ(members[1].character->CharacterTeam(), CharacterTeam::None);
  EXPECT_FLOAT_EQ(crowd->CameraOffset(), 2 * OffsetPerCharacter);

  // Drags no longer reach it.
  Press({100, 100});
  RunFrames(10);
  EXPECT_GT(members[0].moving->CurrentVelocity().z, 0.f);
  EXPECT_EQ(members[1].moving->CurrentVelocity(), Vector3(0.f));
}

TEST_F(CrowdTest, FinisherLeavesTheCrowdKeepingItsTeam) {
  MakeCrowd({{-1, 0, 0}, {1, 0, 0}});
  // What the level does when a member crosses the finish.
  members[0].character->FinishCharacter();
  // With false as second argument the member leaves the list and the camera offset shrinks, but
  // its team stays Player.
  crowd->UnRecruitCharacter(members[0].character, false);
  EXPECT_EQ(Crowd(), std::vector<RunningCharacter*>{members[1].character});
  EXPECT_EQ(members[0].character->CharacterTeam(), CharacterTeam::Player);
  EXPECT_FLOAT_EQ(crowd->CameraOffset(), OffsetPerCharacter);

  Press({100, 100});
  RunFrames(10);
  EXPECT_EQ(members[0].moving->CurrentVelocity(), Vector3(0.f)) << "the finish moves it now, not the crowd";
}

// Members leave in three ways here, by two kinds of death and by a plain removal, and only the
// departure of the last one may raise the event.
TEST_F(CrowdTest, EmptyCrowdReportsItselfExactlyOnce) {
  MakeCrowd({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  int emptied = 0;
  crowd->OnCrowdEmptied.Subscribe([&] { ++emptied; });

  members[0].character->KillCharacter(CharacterKillType::Splat);
  crowd->UnRecruitCharacter(members[1].character, false);
  // Two of three are gone, so one member still keeps the crowd from being empty.
  EXPECT_EQ(emptied, 0);
  members[2].character->KillCharacter(CharacterKillType::Ragdoll);
  EXPECT_EQ(emptied, 1);
  EXPECT_TRUE(crowd->CurrentCharacters().empty());
  EXPECT_FLOAT_EQ(crowd->CameraOffset(), 0.f);

  // Late reports about former members change nothing.
  crowd->UnRecruitCharacter(members[1].character, false);
  crowd->UnRecruitCharacter(members[2].character, true);
  // This member left alive, so its death is a new event, yet it must not count as a second
  // emptying.
  members[1].character->KillCharacter(CharacterKillType::HealthEnd);
  EXPECT_EQ(emptied, 1);

  // A drag on an empty crowd is ignored.
  const Vector3 velocity = crowd->CurrentVelocity();
  Press({100, 100});
  touches.script.MoveTo(0, {300, 100});
  RunFrames(5);
  // Compared with the value from before the drag, since the rule is that the velocity is left
  // alone, whatever it was.
  EXPECT_EQ(crowd->CurrentVelocity(), velocity);
}

TEST_F(CrowdTest, RunnersTouchedByMembersJoinAndRecruitInTurn) {
  MakeCrowd({{0, 0, 0}});
  // No frame runs until the drag at the end, so the recruitments come from the Invoke calls and
  // not from where the runners stand.
  Runner first = Neutral("NeutralA", {0, 0, 3});
  Runner second = Neutral("NeutralB", {0, 0, 6});
  // Neutral runners are kinematic; joining turns that off, as checked after the first touch.
  ASSERT_TRUE(first.body->IsKinematic());

  // A neutral runner touching another recruits nobody: it is not in the crowd.
  first.collision->OnCollisionWithCharacter.Invoke(second.character);
  EXPECT_EQ(crowd->CharactersCount(), 1);

  members[0].collision->OnCollisionWithCharacter.Invoke(first.character);
  EXPECT_EQ(Crowd(), (std::vector<RunningCharacter*>{members[0].character, first.character}));
  EXPECT_EQ(first.character->CharacterTeam(), CharacterTeam::Player);
  EXPECT_NE(first.character->CharacterColorType(), CharacterColorType::None);
  EXPECT_FALSE(first.body->IsKinematic());
  EXPECT_FLOAT_EQ(crowd->CameraOffset(), 2 * OffsetPerCharacter);

  // Touching it again, or a member touching a member, adds nobody twice.
  members[0].collision->OnCollisionWithCharacter.Invoke(first.character);
  first.collision->OnCollisionWithCharacter.Invoke(members[0].character);
  // Both directions of contact between members leave the count at 2, so membership is checked
  // before adding.
  EXPECT_EQ(crowd->CharactersCount(), 2);

  // The new member recruits in its turn, and the drag moves everyone.
  first.collision->OnCollisionWithCharacter.Invoke(second.character);
  // Recruits go to the end of the list, behind the start members.
  EXPECT_EQ(Crowd().back(), second.character);
  EXPECT_FLOAT_EQ(crowd->CameraOffset(), 3 * OffsetPerCharacter);
  Press({100, 100});
  RunFrames(5);
  EXPECT_EQ(second.moving->CurrentVelocity(), crowd->CurrentVelocity());
  EXPECT_GT(second.moving->CurrentVelocity().z, 0.f);
}

TEST_F(CrowdTest, RecruitInfoIsRaisedAtMostOncePerDelayHoweverManyJoin) {
  MakeCrowd({{0, 0, 0}});
  // Start members do not count as recruitments.
  EXPECT_TRUE(crowd->TryInvokeRecruitEvent());
  // The successful call just before starts the delay, so an immediate second one is refused.
  EXPECT_FALSE(crowd->TryInvokeRecruitEvent());
  // The extra 0.1 seconds keeps the check clear of the exact end of the 0.5 second delay.
  RunSeconds(RecruitEventDelay + 0.1);

  std::vector<Runner> runners;
  for (int i = 0; i < 10; ++i) runners.push_back(Neutral("Runner" + std::to_string(i), {0, 0, 2.f + i}));
  // All ten join within one moment: the first join takes the free slot and restarts the delay, and
  // the other nine still become members.
  for (Runner& r : runners) members[0].collision->OnCollisionWithCharacter.Invoke(r.character);
  EXPECT_EQ(crowd->CharactersCount(), 11);
  EXPECT_FALSE(crowd->TryInvokeRecruitEvent()) << "the first of the ten raised it; the rest found it locked";

  RunSeconds(RecruitEventDelay * 0.5);
  // 0.25 of the 0.5 seconds have passed. Refused calls must not restart the delay: if this one
  // did, the call below, only 0.35 seconds later, would be refused too.
  EXPECT_FALSE(crowd->TryInvokeRecruitEvent());
  RunSeconds(RecruitEventDelay * 0.5 + 0.1);
  EXPECT_TRUE(crowd->TryInvokeRecruitEvent()) << "free again once the delay has passed";
}

TEST_F(CrowdTest, FollowCharacterIsTheMemberNearestTheMeanAndIsReplacedWhenItDies) {
  MakeCrowd({{-2, 0, 0}, {0.5f, 0, 0}, {3, 0, 0}});
  // The mean of x = -2, 0.5 and 3 is 0.5, exactly where the second member stands.
  EXPECT_EQ(crowd->CurrentFollowCharacter(), members[1].character);

  // Survivors at -2 and 3 are equally far from their mean: the first in the list wins.
  members[1].character->KillCharacter(CharacterKillType::HealthEnd);
  EXPECT_EQ(crowd->CurrentFollowCharacter(), members[0].character);

  // Leaving the crowd without dying keeps it the follow character.
  crowd->UnRecruitCharacter(members[0].character, false);
  EXPECT_EQ(crowd->CurrentFollowCharacter(), members[0].character);
  members[2].character->KillCharacter(CharacterKillType::HealthEnd);
  EXPECT_TRUE(crowd->CurrentCharacters().empty());
  // The follow character outlives its membership: only its own death clears or replaces it, even
  // when the crowd is already empty.
  EXPECT_EQ(crowd->CurrentFollowCharacter(), members[0].character);

  // With nobody left the control point follows the follow character ...
  members[0].character->transform()->SetPosition({4, 0, 9});
  RunFrame();
  EXPECT_LT(glm::length(controlPoint->Position() - members[0].character->transform()->Position()), 1e-4f);

  // ... and stays put once that one is gone too.
  const Vector3 last = controlPoint->Position();
  members[0].character->KillCharacter(CharacterKillType::HealthEnd);
  // There are no members left to choose a successor from, so the result is null and callers must
  // expect that.
  EXPECT_EQ(crowd->CurrentFollowCharacter(), nullptr);
  RunFrames(3);
  EXPECT_EQ(controlPoint->Position(), last);
}

TEST_F(CrowdTest, ControlPointSitsAtTheMembersMeanEveryFrame) {
  // The mean of the three is x = 1.5 / 3 = 0.5, y = 3 / 3 = 1 and z = 12 / 3 = 4.
  MakeCrowd({{-2, 0, 0}, {0.5f, 1, 4}, {3, 2, 8}});
  int moves = 0;
  Vector3 expected(0.5f, 1, 4);
  // Captures by reference, so the new expected value set after the death below applies to later
  // events.
  crowd->OnCrowdMoving.Subscribe([&] {
    ++moves;
    EXPECT_LT(glm::length(controlPoint->Position() - expected), 1e-3f) << "moved before the event";
  });
  RunFrames(4);
  EXPECT_EQ(moves, 4);

  members[2].character->KillCharacter(CharacterKillType::HealthEnd);
  // Only the first two count now: x = -1.5 / 2, y = 1 / 2 and z = 4 / 2. The dead member's
  // position must no longer weigh in.
  expected = Vector3(-0.75f, 0.5f, 2);
  RunFrame();
  EXPECT_EQ(moves, 5);
}

TEST_F(CrowdTest, RunningSpeedFollowsTheSpeedCardFromMatchStart) {
  MakeCrowd({{0, 0, 0}});
  const float before = SpeedCard();
  EXPECT_FLOAT_EQ(crowd->DefaultMovingSpeed(), before);
  EXPECT_FLOAT_EQ(crowd->CurrentMoveSpeed(), before);

  // An upgrade bought in the menu applies when the match starts.
  IdleController* idle = IdleController::Instance();
  IdleCard* speedCard = nullptr;
  // Bound by reference so that the pointer refers to the list's own card and not to a loop copy.
  for (IdleCard& card : idle->IdleCards())
    if (card.staticData.type == IdleTypes::Speed) speedCard = &card;
  ASSERT_NE(speedCard, nullptr);
  idle->CardAddLevel(*speedCard);
  const float after = SpeedCard();
  // If the upgrade left the value unchanged, the checks around StartMatch could not tell an old
  // speed from a new one.
  ASSERT_NE(after, before);
  EXPECT_FLOAT_EQ(crowd->DefaultMovingSpeed(), before);
  crowd->StartMatch();
  EXPECT_FLOAT_EQ(crowd->DefaultMovingSpeed(), after);
  EXPECT_FLOAT_EQ(crowd->CurrentMoveSpeed(), after);

  // While boosted the boost speed rules; the card's speed returns after it.
  crowd->SwitchBoostActivity(true);
  // A refresh during the boost updates the default speed without touching the current one.
  crowd->RefreshDefaultMovingSpeed();
  EXPECT_FLOAT_EQ(crowd->CurrentMoveSpeed(), BoostSpeed);
  crowd->SwitchBoostActivity(false);
  EXPECT_FLOAT_EQ(crowd->CurrentMoveSpeed(), after);
}

TEST_F(CrowdTest, DisposeStopsReadingTheFinger) {
  MakeCrowd({{0, 0, 0}});
  Press({100, 100});
  ASSERT_TRUE(reader->IsDrag());
  crowd->Dispose();
  // Dispose ends the drag in progress as well as dropping the subscriptions checked next.
  EXPECT_FALSE(reader->IsDrag());
  EXPECT_EQ(EventsManager::Instance()->HandlersCount(EventKeys::GameDefaultPointerDown), 0);
  EXPECT_EQ(reader->OnDrag.Count(), 0);
  Lift();
  // A whole new touch after Dispose must reach neither the reader nor the runners.
  Press({100, 100});
  RunFrames(5);
  EXPECT_FALSE(reader->IsDrag());
  EXPECT_EQ(members[0].moving->CurrentVelocity(), Vector3(0.f));
}

// Only the first entry of the start list counts: the second may die without changing the answer.
TEST_F(CrowdTest, FirstStartCharacterAliveness) {
  MakeCrowd({{0, 0, 0}, {1, 0, 0}});
  members[1].character->KillCharacter(CharacterKillType::HealthEnd);
  EXPECT_TRUE(crowd->IsAliveStartCharacter());
  members[0].character->KillCharacter(CharacterKillType::HealthEnd);
  EXPECT_FALSE(crowd->IsAliveStartCharacter());
}

TEST_F(CrowdTest, MissingPartsAreReportedAndTheCrowdStillWorks) {
  // Must exist before MakeCrowd, because the missing reader is reported while the crowd is being
  // built.
  engine::LogCapture log;
  MakeCrowd({{0, 0, 0}}, /*withReader=*/false);
  EXPECT_TRUE(log.Contains("has no input reader")) << log.Text();
  crowd->RecruitCharacter(nullptr);
  EXPECT_TRUE(log.Contains("recruit nobody")) << log.Text();
  // The null recruit is logged and leaves the one start member as the whole crowd.
  EXPECT_EQ(crowd->CharactersCount(), 1);
  crowd->SwitchBoostActivity(true);
  RunFrames(5);
  EXPECT_GT(members[0].moving->CurrentVelocity().z, 0.f) << "a boost needs no finger";

  // Gets no fields at all, so it has neither control point nor start characters; it must still
  // initialize, run frames and be disposed.
  auto* bare = CreateWith<LevelCrowdController>("BareCrowd");
  bare->Initialize();
  EXPECT_TRUE(log.Contains("no control point")) << log.Text();
  EXPECT_FALSE(bare->IsAliveStartCharacter());
  EXPECT_TRUE(log.Contains("has no start characters")) << log.Text();
  RunFrames(2);
  bare->Dispose();
}

}  // namespace
}  // namespace characters_test
