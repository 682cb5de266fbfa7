/*
 * Checks the finish in which the first runner to arrive becomes the leader and the others run into
 * it, are hidden and make it grow. Build sets up the curve, a level with a union finish and a
 * separate final point for the leader, then initializes the level and runs a frame. The tests
 * depend on two walk times, 1 s for the followers and 2 s for the leader: between them the
 * followers have merged while the leader is still walking. Time is advanced to either side of
 * these marks, and the finish is then asked for its leader, its share of growth and its
 * completion.
 */
#include <vector>

#include "../levels/LevelTestRig.h"
#include "finish/FinishUnionController.h"
#include "skins/CharacterObjectsSkinController.h"
#include "utils/BezierUtils.h"

namespace levels_test {
namespace {

// A union mode with a final point, the way the boxing and chest finishes supply one.
class PointedUnion final : public FinishUnionController {
  ENGINE_TYPE(PointedUnion)

 public:
  // Null until Build sets it, which happens before the level is initialized.
  engine::Transform* FinalPoint() const override { return point; }
  engine::Transform* point = nullptr;
};

class FinishUnionTest : public LevelTest {
 protected:
  static constexpr float LeaderTime = 2.f;
  static constexpr float RunnerTime = 1.f;

  // maxScale and the crowd size together decide how much each merge adds. growDuration is short,
  // so that a growth step takes little time next to the walks.
  void Build(int membersCount, float maxScale, float growDuration = 0.1f) {
    for (const char* name : {"WalkFrom", "WalkMiddle", "WalkTo"}) engine::GameObject::Create(name);
    engine::GameObject::Find("WalkTo")->transform()->SetPosition({0, 0, 30});
    const engine::Json grow = {{"Duration", growDuration}, {"Value", 0}};
    MakeLevel<PointedUnion>(membersCount, "Normal",
                            {{"Normal",
                              "Union",
                              {{"_shouldMove", true},
                               {"_jumpChance", 0.f},
                               {"_bezierMoveData",
                                {{"Point1", "WalkFrom"}, {"Point2", "WalkMiddle"}, {"Point3", "WalkTo"}, {"Amount", 20}}},
                               {"_moveTime", {{"Min", RunnerTime}, {"Max", RunnerTime}}},
                               {"_xScaleChangeInfo", grow},
                               {"_yScaleChangeInfo", grow},
                               {"_zScaleChangeInfo", grow},
                               {"_maxPlayerScale", maxScale},
                               {"_finishedCharactersForMaxScale", 0.7f},
                               {"_targetCharacterMovingTime", LeaderTime},
                               {"_targetCharacterMovingPercentage", 0.95f}}}});
    union_ = static_cast<PointedUnion*>(finishes[0]);
    finalPoint = engine::GameObject::Create("Boss")->transform();
    // Placed away from the curve's own end at WalkTo, so that the leader's target can be told
    // apart from the followers' curve.
    finalPoint->SetPosition({0, 0, FinishZ + 10.f});
    union_->point = finalPoint;
    level->Initialize();
    RunFrame();
  }

  PointedUnion* union_ = nullptr;
  engine::Transform* finalPoint = nullptr;
};

TEST_F(FinishUnionTest, FirstFinisherLeadsAndTheOthersMergeIntoItGrowingItByAnEvenShare) {
  Build(20, 3.f);
  // Takes the runner at index 7, so that a leader picked by its place in the crowd instead of by
  // its arrival would be noticed.
  RunningCharacter* first = members[7].character;
  DuringNextFrame([&] { level->FinishCharacter(first); });
  ASSERT_EQ(union_->TargetCharacter(), first);
  // 0.7 of 20 runners is 14, so each merge adds 2 / 14, about 0.143. The 19 followers are more
  // than the 14 needed, which is what puts the limit to the test below.
  EXPECT_NEAR(union_->ScaleChangeValuePerCharacter(), (3.f - 1.f) / 14.f, 1e-5f) << "(max - start) / (0.7 x 20)";
  EXPECT_NEAR(union_->TargetMoveData().Data.Point3.z, finalPoint->Position().z, 1e-4f) << "the leader heads for the final point";
  EXPECT_FLOAT_EQ(union_->TargetMoveData().Time, LeaderTime);

  // At 1.2 s the followers' walk of 1 s is over and the leader's walk of 2 s is not.
  RunSeconds(RunnerTime + 0.2);
  // The 19 followers arrived and merged; the leader is still walking.
  int hidden = 0;
  for (const Runner& r : members)
    if (r.character != first && !r.character->gameObject()->ActiveSelf()) ++hidden;
  EXPECT_EQ(hidden, 19);
  EXPECT_TRUE(union_->IsUnionCompleted()) << "the last follower completes the union while the leader walks";
  // Growth stops once the scale exceeds the largest: 14 full shares reach 3, the 15th goes
  // over, the rest add nothing.
  EXPECT_NEAR(first->TargetScale().x, 1.f + 15.f * (2.f / 14.f), 1e-4f);
  // The scale ends at about 3.143, one share above the authored largest of 3. The y axis has to
  // match, as all three axes are authored alike.
  EXPECT_NEAR(first->TargetScale().y, first->TargetScale().x, 1e-5f);
  EXPECT_TRUE(finished.empty()) << "a plain union never ends the level";
}

TEST_F(FinishUnionTest, FollowersRunToWhereTheLeaderWillBeWhenTheyArrive) {
  Build(2, 3.f);
  // Has to be read before the finish moves the follower, because the expected line starts here.
  const Vector3 followerStart = members[1].character->transform()->Position();
  DuringNextFrame([&] { level->FinishCharacter(members[0].character); });
  RunSeconds(RunnerTime + 0.1);
  // The follower's line (middle point still halfway to the curve's end) now ends at the
  // leader's path point for 1 s of the leader's 2 s, at 95 % of that path.
  const Vector3 meet = BezierUtils::GetPoint(union_->TargetMoveData().Data, (RunnerTime / LeaderTime) * 0.95f);
  // Rebuilds the follower's line by hand. The meeting point above lies at (1 / 2) x 0.95 = 0.475
  // of the leader's path.
  BezierDataInfo expected;
  expected.Point1 = followerStart;
  expected.Point2 = (followerStart + Vector3(0, followerStart.y, 30)) * 0.5f;
  expected.Point3 = meet;
  expected.Amount = 20;
  // Takes the last point that BezierUtils produces for this line, not the meeting point itself, so
  // the comparison follows the same sampling as the walk.
  const Vector3 end = BezierUtils::GetBezierPoints(expected, 1.f).back();
  EXPECT_FALSE(members[1].character->gameObject()->ActiveSelf()) << "merged and hidden";
  EXPECT_NEAR(glm::distance(members[1].character->transform()->Position(), end), 0.f, 0.05f)
      << "ended at z " << members[1].character->transform()->Position().z << ", expected " << end.z;
}

// With no follower there is no last merge to complete the union, so the leader's own arrival has
// to do it. At 1 s it is still on its way, and at 2.2 s it has arrived.
TEST_F(FinishUnionTest, CrowdOfOneCompletesTheUnionOnTheLeadersArrival) {
  Build(1, 3.f);
  DuringNextFrame([&] { level->FinishCharacter(members[0].character); });
  RunSeconds(LeaderTime * 0.5);
  EXPECT_FALSE(union_->IsUnionCompleted());
  RunSeconds(LeaderTime * 0.6);
  EXPECT_TRUE(union_->IsUnionCompleted());
  EXPECT_EQ(union_->RunCharactersCount(), 0);
  EXPECT_TRUE(members[0].character->gameObject()->ActiveSelf()) << "the leader is never hidden";
}

TEST_F(FinishUnionTest, TheCompletedUnionPutsTheFinishsObjectSkinsOnTheLeaderOnce) {
  Build(1, 3.f);
  RunningCharacter* leader = members[0].character;
  auto* objects = leader->gameObject()->AddComponent<CharacterObjectsSkinController>();
  engine::GameObject* sparkle = engine::GameObject::Create("Sparkle");
  engine::LoadContext ctx;
  // Stands in for the lookup of scene objects: the names used in the fields below lead to objects
  // of this test, and an unknown name gives null.
  ctx.resolvePath = [&](const std::string& path) -> engine::Object* {
    if (path == "Leader") return leader->gameObject();
    if (path == "Objects") return objects;
    if (path == "Sparkle") return sparkle;
    return nullptr;
  };
  // The container offers a place for skins of type Kit, at the leader itself. The finish's skin
  // info further down asks for the same type, and that shared type is what brings the two
  // together.
  engine::reflection::ReadObject([&](engine::Visitor& v) { objects->Reflect(v); },
                                 {{"_skinContainers", {{{"SkinType", "Kit"}, {"SkinPoint", {"Leader"}}}}}}, ctx);
  engine::reflection::ReadObject([&](engine::Visitor& v) { leader->Reflect(v); }, {{"_objectsSkinController", "Objects"}},
                                 ctx);
  engine::reflection::ReadObject([&](engine::Visitor& v) { union_->Reflect(v); },
                                 {{"_playerSkinInfos", {{{"SkinElements", {{{"Type", "Kit"}, {"Template", "Sparkle"}}}}}}}},
                                 ctx);
  // The three reads share one context, so a single check covers the errors of them all.
  ASSERT_TRUE(ctx.errors.empty()) << ::testing::PrintToString(ctx.errors);

  DuringNextFrame([&] { level->FinishCharacter(leader); });
  RunSeconds(LeaderTime * 1.1);
  ASSERT_TRUE(union_->IsUnionCompleted());
  // Exactly one object: the skins must be put on when the union completes and not again in the
  // frames after it.
  ASSERT_EQ(objects->SkinContainers().front().CreatedObjects.size(), 1u);
  // The parent is the leader because the container's SkinPoint names it.
  EXPECT_EQ(objects->SkinContainers().front().CreatedObjects.front()->transform()->Parent(), leader->transform());
}

}  // namespace
}  // namespace levels_test
