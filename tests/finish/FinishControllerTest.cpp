/*
 * Runs a plain finish inside a small level and checks when it wins, how far its runners get and
 * what happens when it is disposed early or has no level. Build creates the curve's points, makes
 * the level from authored fields, initializes it and runs one frame, in that order. A test then
 * reports one runner to the level during a frame, advances time with RunSeconds and reads the
 * outcome from the rig's members, finished and multipliers lists. The last test needs no level and
 * checks the line geometry of SetupAsLine directly.
 */
#include <cmath>
#include <vector>

#include "../levels/LevelTestRig.h"
#include "finish/FinishControllerBase.h"
#include "platform/render/RenderSettings.h"

namespace levels_test {
namespace {

class FinishControllerTest : public LevelTest {
 protected:
  // A plain finish whose walk goes to (0, 0, walkZ) in exactly `walkTime` seconds.
  void Build(int membersCount, float delayToWin, bool shouldMove, float jumpChance = 0.f, float walkTime = 1.f) {
    // The three points must exist before MakeLevel, because the _bezierMoveData fields refer to
    // them by name.
    for (const char* name : {"WalkFrom", "WalkMiddle", "WalkTo"}) engine::GameObject::Create(name);
    engine::GameObject::Find("WalkTo")->transform()->SetPosition({0, 0, WalkZ});
    // Min equals Max in each range, so a value picked between them is known exactly. Walks and
    // jumps also share walkTime, which lets a test wait the same time for either.
    MakeLevel(membersCount, "Normal",
              {{"Normal",
                "Finish",
                {{"_shouldMove", shouldMove},
                 {"_delayToWin", delayToWin},
                 {"_jumpChance", jumpChance},
                 {"_bezierMoveData", {{"Point1", "WalkFrom"}, {"Point2", "WalkMiddle"}, {"Point3", "WalkTo"}, {"Amount", 10}}},
                 {"_moveBezierPercentage", 1.1f},
                 {"_moveTime", {{"Min", walkTime}, {"Max", walkTime}}},
                 {"_moveTimeInJump", {{"Min", walkTime}, {"Max", walkTime}}},
                 {"_jumpHeight", {{"Min", 2.f}, {"Max", 2.f}}},
                 {"_fogConfiguration", {{"IsFog", true}, {"Density", 0.05f}}}}}});
    level->Initialize();
    // The cast holds only while MakeLevel, called without a type argument, makes a
    // DummyFinishController.
    finish = static_cast<DummyFinishController*>(finishes[0]);
    RunFrame();
  }
  static constexpr float WalkZ = 20.f;
  // Set anew by each Build, and not to be used once that level has been destroyed.
  DummyFinishController* finish = nullptr;
};

TEST_F(FinishControllerTest, PlainFinishWinsAfterItsDelayOnceTheWholeCrowdIsIn) {
  Build(5, 1.f, false);
  // Only one of the five runners is reported, yet the count below is 5: the first finisher brings
  // the rest of the crowd in.
  DuringNextFrame([&] { level->FinishCharacter(members[2].character); });
  EXPECT_EQ(finish->FinishedCharactersCount(), 5);
  EXPECT_TRUE(finish->IsCrowdEmptied());
  EXPECT_TRUE(engine::RenderSettings::IsFogEnabled()) << "the finish fog is applied with the last runner";
  EXPECT_TRUE(finished.empty());

  RunSeconds(0.9);
  EXPECT_TRUE(finished.empty()) << "not before the delay to win";
  // Brings the total to 1.1 s, just past the delay of 1 s.
  RunSeconds(0.2);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], std::make_pair(true, true));
  EXPECT_FLOAT_EQ(multipliers[0], 1.f) << "the plain finish leaves the level's multiplier";
  EXPECT_EQ(level->CurrentLevelState(), LevelState::FinishedWin);
  // Waits well beyond the delay to show that the win is not announced a second time.
  RunSeconds(2.0);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(FinishControllerTest, FinishersWalkToTheFinishSceneInTheirWalkTime) {
  // The delay to win of 5 s outlasts the test, so the level cannot end while the runners are being
  // watched.
  Build(3, 5.f, true, 0.f, 1.f);
  DuringNextFrame([&] { level->FinishCharacter(members[0].character); });
  EXPECT_EQ(finish->RunCharactersCount(), 3);
  RunSeconds(0.5);
  EXPECT_EQ(finish->RunCharactersCount(), 3) << "still on their way";
  for (const Runner& r : members) {
    // At half of the walk time a runner must have left the start but not yet reached z 20. The
    // bounds are loose because the test does not depend on the pace along the curve.
    EXPECT_GT(r.character->transform()->Position().z, 1.f) << r.character->Name();
    EXPECT_LT(r.character->transform()->Position().z, WalkZ);
  }
  // The total is now 1.1 s, past the walk time of 1 s.
  RunSeconds(0.6);
  EXPECT_EQ(finish->RunCharactersCount(), 0);
  for (const Runner& r : members) EXPECT_NEAR(r.character->transform()->Position().z, WalkZ, 0.05f) << r.character->Name();
}

TEST_F(FinishControllerTest, CertainJumpCoversEightyPercentOfTheJumpCurveAndNoJumpWalksAllTheWay) {
  // The range of z in which a runner must stand after its move: 19.95 to 20.05 for the walk, and
  // 12 to 18 for the jump.
  struct Case {
    float jumpChance;
    float minZ;
    float maxZ;
  };
  // Runners start at z 0; the walk covers 1.1 of its line (to the end point), a jump 0.8 of
  // its raised curve, which stops well short of the end.
  for (const Case& c : {Case{0.f, WalkZ - 0.05f, WalkZ + 0.05f}, Case{1.f, 0.6f * WalkZ, 0.9f * WalkZ}}) {
    SCOPED_TRACE(testing::Message() << "jump chance " << c.jumpChance);
    // Build takes finishes[0] and the loop below goes through members, so neither list may still
    // hold objects of the previous pass.
    members.clear();
    finishes.clear();
    Build(2, 5.f, true, c.jumpChance, 1.f);
    DuringNextFrame([&] { level->FinishCharacter(members[0].character); });
    RunSeconds(1.2);
    EXPECT_EQ(finish->RunCharactersCount(), 0);
    for (const Runner& r : members) {
      const float z = r.character->transform()->Position().z;
      EXPECT_GE(z, c.minZ) << r.character->Name();
      EXPECT_LE(z, c.maxZ) << r.character->Name();
    }
    // The level is disposed before its object is destroyed. The curve points go too, because the
    // next Build creates points with the same names and looks them up by name.
    level->Dispose();
    engine::Object::Destroy(level->gameObject());
    for (const char* name : {"WalkFrom", "WalkMiddle", "WalkTo"}) engine::Object::Destroy(engine::GameObject::Find(name));
    RunFrame();
  }
}

TEST_F(FinishControllerTest, DisposedFinishNoLongerEndsTheLevel) {
  Build(2, 0.5f, false);
  DuringNextFrame([&] { level->FinishCharacter(members[0].character); });
  // Comes while the delay of 0.5 s is still pending. The second that follows would be long enough
  // for the win if disposing did not cancel it.
  level->Dispose();
  RunSeconds(1.0);
  EXPECT_TRUE(finished.empty());
}

TEST_F(FinishControllerTest, FinishWithoutALevelIsReported) {
  // Created outside MakeLevel, so nothing has given it a level. Initialize has to report that and
  // return, and Dispose has to cope with the half-prepared finish.
  auto* orphan = CreateWith<DummyFinishController>("Orphan");
  engine::LogCapture log;
  orphan->Initialize();
  EXPECT_TRUE(log.Contains("no level")) << log.Text();
  orphan->Dispose();
}

struct LineCase {
  const char* name;
  Vector3 runner;
  Vector3 target;
  float xOffset;
  Vector3 middle;
};

class FinishLineTest : public GameTestFixture {};

// In the last case the runner is at (4, 3, 0) and the target at (4, 0, 8). The end is lifted to
// the runner's height, (4, 3, 8), the midpoint is (4, 3, 4), and an offset of 1 along -x gives (3,
// 3, 4).
TEST_F(FinishLineTest, RunsStraightFromTheRunnerAtItsHeightWithTheMiddleBulgingSideways) {
  // Straight ahead along +z: the side direction is z x up = -x.
  const LineCase cases[] = {
      {"no offset: the midpoint", {0, 1, 0}, {0, 5, 10}, 0.f, {0, 1, 5}},
      {"offset pushes along the side normal", {0, 0, 0}, {0, 0, 10}, 2.f, {-2, 0, 5}},
      {"negative offset the other way", {0, 0, 0}, {0, 0, 10}, -2.f, {2, 0, 5}},
      {"from a raised runner the bulge keeps its height", {4, 3, 0}, {4, 0, 8}, 1.f, {3, 3, 4}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = engine::GameObject::Create("Runner");
    go->transform()->SetPosition(c.runner);
    auto* runner = go->AddComponent<RunningCharacter>();
    BezierDataInfo templ;
    // Points 1 and 2 are decoys: SetupAsLine has to replace both, and a leftover 9 or 7 would fail
    // the distances below.
    templ.Point1 = {9, 9, 9};
    templ.Point2 = {7, 7, 7};
    templ.Point3 = c.target;
    templ.Amount = 12;
    const BezierDataInfo line = FinishControllerBase::SetupAsLine(templ, runner, c.xOffset);
    EXPECT_NEAR(glm::distance(line.Point1, c.runner), 0.f, 1e-5f);
    // The end keeps the target's x and z but takes the runner's y, so the run stays level.
    EXPECT_NEAR(glm::distance(line.Point3, Vector3(c.target.x, c.runner.y, c.target.z)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(line.Point2, c.middle), 0.f, 1e-5f)
        << line.Point2.x << ", " << line.Point2.y << ", " << line.Point2.z;
    EXPECT_EQ(line.Amount, 12);
  }
}

}  // namespace
}  // namespace levels_test
