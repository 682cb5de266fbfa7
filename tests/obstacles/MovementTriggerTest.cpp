#include <cmath>
#include <string>
#include <vector>

#include "TriggerTestRig.h"
#include "characters/CharacterMovingController.h"
#include "obstacles/JumpTrigger.h"
#include "obstacles/SlipTrigger.h"

namespace obstacles_test {
namespace {

// The shipped ramp rises over 3 m to its model point and lands 4 m past it; its trigger
// volume lies across its foot.
const Vector3 RampSpot{0, 0, Spot};
constexpr float RampModelZ = Spot + 3.f;
constexpr float RampLanding = 4.f;
constexpr float OnRampFoot = Spot + 0.4f;

struct Flight {
  int takeOff = -1;
  int landing = -1;
};

class JumpTest : public LevelTriggerTest {
 protected:
  // Runs frames until no member is on the ramp's curve (at most `maxFrames`), noting each
  // member's take-off and landing frames and the camera size of every frame.
  void Fly(JumpTrigger* ramp, const std::vector<FullRunner>& members, std::vector<Flight>& flights, int maxFrames,
           const std::function<void(int frame)>& beforeFrame = {}) {
    flights.resize(members.size());
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (beforeFrame) beforeFrame(frame);
      RunFrame();
      sizes.push_back(Camera()->CameraSize());
      for (size_t i = 0; i < members.size(); ++i) {
        const bool onCurve = ramp->IsOnCurve(members[i].character);
        if (onCurve && flights[i].takeOff < 0) flights[i].takeOff = frame;
        if (!onCurve && flights[i].takeOff >= 0 && flights[i].landing < 0) flights[i].landing = frame;
      }
    }
  }

  static ::CameraController* Camera() { return Level()->CameraController(); }

  std::vector<float> sizes;
};

TEST_F(JumpTest, ThreeMembersWidenTheCameraOnceAndItNarrowsAfterTheLastLanding) {
  auto* ramp = Place<JumpTrigger>("JumpRamp", RampSpot);
  ASSERT_NE(ramp, nullptr);
  ASSERT_NE(Camera(), nullptr);
  const float startSize = Camera()->CameraSize();
  EXPECT_FLOAT_EQ(ramp->ReturnFovSwitchInfo().Value, startSize) << "the size to come back to is read on the first frame";
  const float wide = ramp->FovTweenInfo().Value;
  ASSERT_NE(wide, startSize);

  std::vector<FullRunner> members;
  for (int i = 0; i < 3; ++i) members.push_back(Member("Jumper" + std::to_string(i), {i - 1.f, 0, Spot - 20.f}));
  RunFrames(2);

  std::vector<Flight> flights;
  const int moveFrames = static_cast<int>(std::lround(ramp->MoveTime() / FrameSeconds));
  const int fovFrames = static_cast<int>(std::lround(ramp->FovTweenInfo().Duration / FrameSeconds));
  const int returnFrames = static_cast<int>(std::lround(ramp->ReturnFovSwitchInfo().Duration / FrameSeconds));
  Fly(ramp, members, flights, moveFrames + 12 + returnFrames + 20, [&](int frame) {
    // One member every tenth of a second.
    if (frame % 6 == 0 && frame / 6 < 3) Put(members[frame / 6], {frame / 6 - 1.f, 0, OnRampFoot});
    // A second contact in mid-air does not start the first member over.
    if (frame == 20) ramp->PlayerTeamTrigger(members[0].character);
  });

  for (size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE("member " + std::to_string(i));
    ASSERT_GE(flights[i].takeOff, 0);
    ASSERT_GT(flights[i].landing, 0);
    EXPECT_NEAR(flights[i].landing - flights[i].takeOff, moveFrames, 1);
    const Vector3 landed = PositionOf(members[i]);
    EXPECT_NEAR(landed.x, i - 1.f, 1e-3f) << "each member keeps its lane";
    EXPECT_NEAR(landed.y, 0.f, 1e-3f);
    EXPECT_NEAR(landed.z, RampModelZ + RampLanding, 1e-3f);
    EXPECT_TRUE(members[i].capsule->Enabled()) << "own movement back on landing";
    EXPECT_FALSE(members[i].body->IsKinematic());
  }
  EXPECT_FALSE(ramp->IsMoving());

  const int first = flights[0].takeOff;
  const int last = flights[2].landing;
  ASSERT_LT(flights[0].landing, last);
  // Widened once: the first take-off's tween arrives on time although two more members took
  // off during it, and the view stays wide until the last landing, past the first one.
  EXPECT_NEAR(sizes[first + fovFrames], wide, 1e-3f);
  for (int f = first; f < first + fovFrames; ++f) EXPECT_LE(sizes[f], sizes[f + 1] + 1e-4f) << "frame " << f;
  for (int f = first + fovFrames; f < last; ++f) EXPECT_NEAR(sizes[f], wide, 1e-3f) << "frame " << f;
  for (int f = last; f < static_cast<int>(sizes.size()) - 1; ++f) EXPECT_GE(sizes[f], sizes[f + 1] - 1e-4f) << "frame " << f;
  EXPECT_LT(sizes[last + 1], wide);
  EXPECT_NEAR(sizes[last + returnFrames], startSize, 1e-3f);
  EXPECT_NEAR(sizes.back(), startSize, 1e-3f);
}

TEST_F(JumpTest, AMidAirMemberJumpsWithoutTurningAndPlaysTheJump) {
  auto* ramp = Place<JumpTrigger>("JumpRamp", RampSpot);
  FullRunner member = Member("Jumper", {0, 0, Spot - 20.f});
  RunFrames(2);
  Put(member, {0.5f, 0, OnRampFoot});
  RunFrames(10);
  ASSERT_TRUE(ramp->IsOnCurve(member.character));
  CharacterMovingController* moving = member.character->CharacterMovingController();
  EXPECT_TRUE(moving->IsMovingOnPath());
  EXPECT_FALSE(moving->ShouldLookForward());
  EXPECT_FALSE(member.capsule->Enabled());
  EXPECT_TRUE(member.body->IsKinematic());
  EXPECT_GT(PositionOf(member).y, 0.5f) << "in the air";
  EXPECT_TRUE(ReachState(member.animator, "Jumping", 10));
  // The curve's points were moved into the member's lane.
  EXPECT_NEAR(ramp->Curve().Point1->Position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(ramp->Curve().Point2->Position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(ramp->Curve().Point2->Position().y, 3.5f, 1e-4f) << "the authored middle height";
  EXPECT_NEAR(ramp->Curve().Point3->Position().z, RampModelZ + RampLanding, 1e-4f);
}

TEST_F(JumpTest, TheCurveEndsPastTheModelInTheDirectionTheMemberTravels) {
  struct Case {
    const char* name;
    float entryLocalZ;    // where the member touches the trigger, from the ramp's foot
    float landingLocalZ;  // model point 3 m in, landing 4 m from it
  };
  // The trigger volume stretches over both sides of the model point for this.
  for (const Case& c : {Case{"with the model's forward", 0.4f, 7.f}, Case{"against the model's forward", 5.6f, -1.f}}) {
    SCOPED_TRACE(c.name);
    const Vector3 spot{0, 0, Spot - 30.f * (c.entryLocalZ > 3.f)};
    auto* ramp = Place<JumpTrigger>("JumpRamp", spot);
    auto* box = dynamic_cast<engine::BoxCollider*>(ramp->TriggerCollider());
    ASSERT_NE(box, nullptr);
    box->SetCenter({0, 0.5f, c.entryLocalZ});
    box->SetSize({6, 1, 0.8f});
    FullRunner member = Member(std::string("Jumper") + (c.entryLocalZ > 3.f ? "Back" : "Ahead"), {0, 0, spot.z - 20.f});
    RunFrames(2);
    Put(member, {1, 0, spot.z + c.entryLocalZ});
    RunFrames(3);
    ASSERT_TRUE(ramp->IsOnCurve(member.character));
    EXPECT_NEAR(ramp->FinalPoint().z, c.landingLocalZ - 3.f, 1e-4f);
    EXPECT_NEAR(ramp->Curve().Point3->Position().z, spot.z + c.landingLocalZ, 1e-4f);
    RunSeconds(ramp->MoveTime() + 0.1);
    EXPECT_FALSE(ramp->IsOnCurve(member.character));
    EXPECT_NEAR(PositionOf(member).z, spot.z + c.landingLocalZ, 1e-3f);
    EXPECT_NEAR(PositionOf(member).x, 1.f, 1e-3f);
  }
}

TEST_F(JumpTest, DisposingTheLevelMidJumpStopsTheMembersWhereTheyAre) {
  auto* ramp = Place<JumpTrigger>("JumpRamp", RampSpot);
  FullRunner first = Member("First", {-1, 0, Spot - 20.f});
  FullRunner second = Member("Second", {1, 0, Spot - 20.f});
  RunFrames(2);
  Put(first, {-1, 0, OnRampFoot});
  Put(second, {1, 0, OnRampFoot});
  RunSeconds(0.3);
  ASSERT_EQ(ramp->MovingCount(), 2);
  engine::Ref<JumpTrigger> alive(ramp);

  // Playing the level again tears the old one down first.
  LevelsManager::Instance()->CreateLevel();
  ASSERT_TRUE(alive);
  EXPECT_EQ(ramp->MovingCount(), 0);
  EXPECT_FALSE(ramp->IsMoving());
  const Vector3 firstStop = PositionOf(first);
  const Vector3 secondStop = PositionOf(second);
  RunSeconds(1.5);

  EXPECT_FALSE(alive) << "the ramp went with its level";
  for (const FullRunner* r : {&first, &second}) {
    SCOPED_TRACE(r->character->Name());
    EXPECT_FALSE(r->character->CharacterMovingController()->IsMovingOnPath());
    // Nobody landed them: their own movement stays off.
    EXPECT_FALSE(r->capsule->Enabled());
    EXPECT_TRUE(r->body->IsKinematic());
  }
  EXPECT_EQ(PositionOf(first), firstStop);
  EXPECT_EQ(PositionOf(second), secondStop);
  EXPECT_GT(firstStop.y, 0.5f) << "stopped in the air";
}

TEST_F(JumpTest, AMemberTakenOffTheCurveByAnotherPathIsLetGo) {
  auto* ramp = Place<JumpTrigger>("JumpRamp", RampSpot);
  FullRunner member = Member("Jumper", {0, 0, Spot - 20.f});
  RunFrames(2);
  const float startSize = Camera()->CameraSize();
  Put(member, {0, 0, OnRampFoot});
  RunSeconds(0.4);
  ASSERT_TRUE(ramp->IsOnCurve(member.character));

  // An enemy's run, say, takes the member over.
  int arrived = 0;
  member.character->CharacterMovingController()->MovePath({PositionOf(member) + Vector3(0, 0, 1)}, 0.2f,
                                                          [&] { ++arrived; });
  EXPECT_FALSE(ramp->IsOnCurve(member.character));
  EXPECT_FALSE(ramp->IsMoving());
  EXPECT_TRUE(member.capsule->Enabled()) << "its own movement is back for the new owner of its path";
  RunSeconds(1.0);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(Camera()->CameraSize(), startSize, 1e-3f) << "nobody is in the air any more";
}

TEST_F(LevelTriggerTest, ASlideCarriesTheMemberInItsLaneFacingItsWay) {
  auto* slide = Place<SlipTrigger>("Slide", {0, 0, Spot});
  ASSERT_NE(slide, nullptr);
  FullRunner member = Member("Slider", {0, 0, Spot - 20.f});
  RunFrames(2);
  Put(member, {-1.5f, 0, Spot + 0.4f});
  RunFrames(3);
  ASSERT_TRUE(slide->IsOnCurve(member.character));
  EXPECT_TRUE(member.character->CharacterMovingController()->ShouldLookForward());
  EXPECT_TRUE(ReachState(member.animator, "Slipping", 10));
  // The curve runs in the member's lane, so the side offset points across the track and the
  // lane replaces it: the middle point sits level with the model, at the member's height.
  const Vector3 middle = slide->Curve().Point2->Position();
  EXPECT_NEAR(middle.x, -1.5f, 1e-4f);
  EXPECT_NEAR(middle.y, 0.f, 1e-4f);
  EXPECT_NEAR(middle.z, slide->ModelPoint()->Position().z, 1e-4f);
  for (int i = 0; i < 10; ++i) {
    RunFrame();
    EXPECT_NEAR(PositionOf(member).y, 0.f, 1e-4f) << "slides along the floor";
  }
  RunSeconds(slide->MoveTime());
  EXPECT_FALSE(slide->IsOnCurve(member.character));
  EXPECT_NEAR(PositionOf(member).z, slide->ModelPoint()->Position().z + 2.5f, 1e-3f);
  EXPECT_NEAR(PositionOf(member).x, -1.5f, 1e-3f);
  EXPECT_TRUE(ReachState(member.animator, "IdleNEW", 30)) << "the slide ends";
}

}  // namespace
}  // namespace obstacles_test
