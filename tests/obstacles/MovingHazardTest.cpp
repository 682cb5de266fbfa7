/*
 * Runs swinging, sliding and punching hazards on the game clock and compares their pose or state
 * at chosen times. Simple hazards are assembled by Make from bare objects and explicit fields, so
 * the expected numbers follow from those fields; the others are placed from prefabs. Check times
 * sit a little before or after an expected change, which leaves room for the frame step. Several
 * tests raise the level's OnLevelDisposed by hand and then run on: the objects stay in place, so
 * it can be checked that they have stopped.
 */
#include <functional>
#include <string>
#include <vector>

#include "TriggerTestRig.h"
#include "obstacles/ActivateButton.h"
#include "obstacles/BoxingGlove.h"
#include "obstacles/Door.h"
#include "obstacles/Gun.h"
#include "obstacles/MovingPlatform.h"
#include "obstacles/MovingWall.h"
#include "obstacles/Pendulum.h"
#include "obstacles/PendulumWithDelayed.h"
#include "platform/math/Math.h"

namespace obstacles_test {
namespace {

// An object built for a test and its component under test.
template <class T>
struct Parts {
  // Plain pointers that own nothing: the object hangs under the level and goes with it.
  engine::GameObject* root = nullptr;
  T* component = nullptr;
};

class MovingHazardTest : public LevelTriggerTest {
 protected:
  // A plain object in the level with one component of T and children at local offsets, its
  // fields set before it wakes (references are paths from its own name); its first frame has run.
  template <class T>
  Parts<T> Make(const std::string& name, const std::vector<std::pair<std::string, Vector3>>& children,
                const engine::Json& fields, const std::function<void(engine::GameObject*)>& prepare = {}) {
    Parts<T> parts;
    parts.root = engine::GameObject::Create(name);
    // Kept inactive while children, colliders and fields are added, so that the component first
    // wakes at SetActive(true) below with everything in place.
    parts.root->SetActive(false);
    for (const auto& [child, offset] : children) {
      // The last slash splits parent from name: "Edge/Move" makes an object "Move" under the child
      // "Edge". The parent is looked up among those already made, so it must come earlier in the
      // list.
      const size_t slash = child.rfind('/');
      engine::GameObject* go = engine::GameObject::Create(slash == std::string::npos ? child : child.substr(slash + 1));
      engine::Transform* parent =
          slash == std::string::npos ? parts.root->transform() : parts.root->transform()->Find(child.substr(0, slash));
      go->transform()->SetParent(parent, false);
      go->transform()->SetLocalPosition(offset);
    }
    // Runs once the children exist but before the component and its fields are set, so a collider
    // added here can be named in those fields.
    if (prepare) prepare(parts.root);
    parts.component = parts.root->template AddComponent<T>();
    Expect(ApplyFields(parts.component, fields));
    parts.root->transform()->SetParent(Level()->transform(), false);
    // A world position, set after parenting. Child offsets follow it, so a child at {0, 3, 0} ends
    // up at {0, 3, Spot}.
    parts.root->transform()->SetPosition({0, 0, Spot});
    parts.root->SetActive(true);
    RunFrame();
    return parts;
  }

  static float ZAngle(const engine::Transform* t) {
    // Folds the upper half of the circle to negative angles, so 300 reads as -60 and the two ends
    // of a swing compare as signed numbers. Exactly 180 stays 180.
    float z = t->LocalEulerAngles().z;
    return z > 180.f ? z - 360.f : z;
  }
};

TEST_F(MovingHazardTest, ADelayedPendulumRestsAtEachEndBetweenSwings) {
  auto parts = Make<PendulumWithDelayed>("Swing", {{"Pivot", {0, 5, 0}}},
                                         {{"_angle", 60}, {"_speed", 2}, {"_delay", 0.5}, {"_root", "Swing/Pivot"}, {"_ease", "Linear"}});
  engine::Transform* pivot = parts.component->Root();
  EXPECT_NEAR(ZAngle(pivot), 60.f, 0.5f) << "starts at the first end";
  // With a 0.5 s rest and a 0.5 s swing, the pendulum rests until 0.5, swings until 1.0, rests
  // until 1.5 and swings back until 2.0. The checks fall at 0.45, 0.75, 1.05, 1.45 and 2.05 s;
  // with linear easing the one at 0.75 finds it about midway.
  RunSeconds(0.45);
  EXPECT_NEAR(ZAngle(pivot), 60.f, 0.5f) << "rests before the first swing";
  RunSeconds(0.3);
  EXPECT_TRUE(parts.component->IsSwinging());
  EXPECT_LT(std::abs(ZAngle(pivot)), 50.f) << "in the swing";
  RunSeconds(0.3);
  EXPECT_NEAR(ZAngle(pivot), -60.f, 0.5f) << "one swing takes 1 / speed = 0.5 s";
  RunSeconds(0.4);
  EXPECT_NEAR(ZAngle(pivot), -60.f, 0.5f) << "and rests again";
  RunSeconds(0.6);
  EXPECT_NEAR(ZAngle(pivot), 60.f, 0.5f) << "then swings back";

  Level()->OnLevelDisposed.Invoke();
  const float frozen = ZAngle(pivot);
  // Long enough to matter: the next swing would have been due at about 2.5 s, well inside these 2
  // s.
  RunSeconds(2.0);
  EXPECT_NEAR(ZAngle(pivot), frozen, 1e-3f) << "a torn-down level's pendulum stops";
}

TEST_F(MovingHazardTest, APendulumHangsThroughItsStartDelayThenSwingsBetweenItsEnds) {
  auto parts = Make<Pendulum>("Hang", {}, {{"_angle", 45}, {"_speed", 3}, {"_startDelay", 0.5}});
  // No root is named in the fields, so the component's own object is the one that turns.
  engine::Transform* t = parts.root->transform();
  RunSeconds(0.4);
  EXPECT_NEAR(ZAngle(t), 0.f, 1e-3f) << "still during the start delay";
  EXPECT_FALSE(parts.component->IsSwingAllowed());
  // Reaches 1.4 s in all, 0.9 s past the start delay. Homing over 45 degrees at 3 a step needs 15
  // steps, so it is long done.
  RunSeconds(1.0);
  EXPECT_TRUE(parts.component->IsWorking()) << "homed to the far end at 3 degrees a step";
  // Both extremes start at 0 and can only widen, so the checks pass only if the swing reaches both
  // ends within the 200 frames, about 3.3 s.
  float lowest = 0.f, highest = 0.f;
  for (int i = 0; i < 200; ++i) {
    RunFrame();
    lowest = std::min(lowest, ZAngle(t));
    highest = std::max(highest, ZAngle(t));
  }
  EXPECT_NEAR(lowest, -45.f, 1.f);
  EXPECT_NEAR(highest, 45.f, 1.f);
}

TEST_F(MovingHazardTest, AMovingWallVisitsItsPointsInALoopAndStretchesItsCollider) {
  engine::BoxCollider* box = nullptr;
  auto parts = Make<MovingWall>(
      "Walls", {{"P0", {-1, 0, 0}}, {"P1", {0, 0, 0}}, {"P2", {1, 0, 0}}, {"Gap", {-1, 0, 0}}, {"Edge", {-4, 0, 0}}, {"Edge/Move", {1, 0, 0}}},
      {{"_points", {"Walls/P0", "Walls/P1", "Walls/P2"}},
       {"_movingPoint", "Walls/Gap"},
       {"_speed", 2},
       {"_offset", 0.5},
       {"_wallsInfos", {{{"WallEdge", "Walls/Edge"}, {"WallMove", "Walls/Edge/Move"}, {"Collider", "Walls/Edge"}}}}},
      [&box](engine::GameObject* root) {
        box = root->transform()->Find("Edge")->gameObject()->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
      });
  engine::Transform* move = parts.root->transform()->Find("Edge/Move");
  // Starts with the index found after the first frame, which is already 1: the gap begins at P0
  // and heads for P1. The loop below adds an entry at each change, and the frame limit ends it if
  // the wall gets stuck.
  std::vector<int> visited{parts.component->CurrentIndex()};
  for (int i = 0; i < 200 && visited.size() < 5; ++i) {
    RunFrame();
    if (parts.component->CurrentIndex() != visited.back()) visited.push_back(parts.component->CurrentIndex());
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1, 2}));
  // The wall's end trails the gap by the offset, and the collider covers edge to end.
  const float gap = parts.root->transform()->Find("Gap")->Position().x;
  EXPECT_NEAR(move->Position().x, gap - 0.5f, 0.05f);
  // Twice the distance from the edge at x = -4 to the wall's end at gap - 0.5. With the gap at x =
  // 1 that is 2 * 4.5 = 9.
  EXPECT_NEAR(box->Size().x, 2.f * (gap - 0.5f + 4.f), 0.1f);
}

TEST_F(MovingHazardTest, AMovingPlatformTakesItsPointsOnceAndStopsWithTheLevel) {
  auto parts = Make<MovingPlatform>("Lift", {{"A", {0, 0, 0}}, {"B", {0, 3, 0}}, {"Root", {0, 0, 0}}},
                                    {{"_points", {"Lift/A", "Lift/B"}}, {"_movingRoot", "Lift/Root"}, {"_speed", 1}, {"_movingEase", "Linear"}});
  engine::Transform* root = parts.root->transform()->Find("Root");
  // Moved after the first frame, when the platform has already taken its points. Had it followed
  // B, it would be near 50 after half a second instead of 1.5.
  parts.root->transform()->Find("B")->SetPosition({0, 100, Spot});
  RunSeconds(0.5);
  EXPECT_NEAR(root->Position().y, 1.5f, 0.1f) << "heads for where B was on the first frame";
  EXPECT_FLOAT_EQ(parts.component->Speed(), 1.f);
  // At speed 1 the whole 3 m leg takes about one second, so 0.95 s in all brings the platform to
  // about 2.85, just before it would turn back.
  RunSeconds(0.45);
  EXPECT_NEAR(root->Position().y, 3.f, 0.15f);
  Level()->OnLevelDisposed.Invoke();
  const float y = root->Position().y;
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(root->Position().y, y);
  EXPECT_FALSE(parts.component->IsMoving());
}

TEST_F(MovingHazardTest, AGlovePunchesInAFixedRhythmUntilTheLevelGoes) {
  auto* glove = Place<BoxingGlove>("BoxingGlove", {4.6f, 0, Spot}, {{"_delayBetweenPunches", 1.0}, {"_punchDuration", 0.5}},
                                   "Prefabs/Hazards");
  ASSERT_NE(glove, nullptr);
  std::vector<bool> timeline;
  // Four seconds at 60 frames a second.
  for (int i = 0; i < 4 * 60; ++i) {
    RunFrame();
    // Samples the last frame of every 15, which is once every quarter second.
    if (i % 15 == 14) timeline.push_back(glove->IsPunching());
  }
  // Quarter seconds: rest 1 s, punch 0.5 s, rest 1 s, punch ...
  const std::vector<bool> expected{false, false, false, true, true, false, false, false, false, true, true, false, false, false, false, true};
  // One round lasts 1.5 s, or six samples. Punches begin at 1.0, 2.5 and 4.0 s, so the last sample
  // catches the third punch just starting.
  EXPECT_EQ(timeline, expected);
  Level()->OnLevelDisposed.Invoke();
  // The level goes during that third punch, so the state that must hold is "punching". The 3 s
  // watched would otherwise span two full rounds.
  const bool at = glove->IsPunching();
  for (int i = 0; i < 3 * 60; ++i) {
    RunFrame();
    ASSERT_EQ(glove->IsPunching(), at) << "the rhythm stops with the level";
  }
}

TEST_F(MovingHazardTest, ADoorOpensOnceHoweverOftenItIsActivated) {
  auto* plate = Place<ActivateButton>("Gate", {0, 0, Spot}, engine::Json::object(), "Prefabs/Hazards");
  ASSERT_NE(plate, nullptr);
  // The plate and the door share a parent in the prefab, so the door is searched for from there.
  Door* door = plate->transform()->Parent()->gameObject()->GetComponentInChildren<Door>();
  ASSERT_NE(door, nullptr);
  engine::Animator* animator = door->GetComponent<engine::Animator>();
  FullRunner member = Member("Presser", {0, 0, Spot - 10.f});
  RunFrames(2);
  EXPECT_FALSE(door->IsActive());
  Put(member, {0, 0, Spot});
  RunFrame();
  EXPECT_TRUE(door->IsActive());
  // A second activation on top of the plate's own; it must not set the door back or start it over.
  door->TryActivate();
  ASSERT_TRUE(ReachState(animator, "Open"));
  RunSeconds(1.0);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Open"));
  EXPECT_GT(door->transform()->Find("PanelR")->LocalPosition().x, 5.f) << "slid apart";
}

TEST_F(MovingHazardTest, AButtonPointingAtNothingSaysSoAndStillPresses) {
  // Set up before the button is built, since the missing target is reported during the build.
  LogLines log;
  auto* button = Build<ActivateButton>("LonelyButton", {0, 0, Spot}, {{"_obstacles", {nullptr}}});
  EXPECT_TRUE(log.Has("LonelyButton: ActivateButton:")) << (log.lines.empty() ? "nothing logged" : log.lines.back());
  FullRunner member = Member("Presser", {0, 0, Spot - 10.f});
  RunFrames(2);
  Put(member, {0, 0, Spot});
  RunFrame();
  // The trigger objects' state is empty until a press sets it, so having a value proves that the
  // press went through without an obstacle to act on.
  EXPECT_TRUE(button->TriggerObjects().State().has_value()) << "the press still shows";
}

TEST_F(MovingHazardTest, EveryShippedMovingHazardStandsStillOnceItsLevelIsTornDown) {
  struct Pose {
    Vector3 position;
    engine::Quaternion rotation;
  };
  // (The glove's rhythm is checked above: its arm is an animation that plays out its clip.)
  for (const char* name : {"Pendulum", "MovingWalls", "SlidingSaw", "Press", "Gun"}) {
    SCOPED_TRACE(name);
    // Each pass ends with its level disposed, so the next hazard needs a new one.
    LevelsManager::Instance()->CreateLevel();
    RunFrame();
    auto* tpl = engine::Resources::Load<engine::GameObject>(std::string("Prefabs/Hazards/") + name);
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* go = engine::Object::Instantiate(tpl, Level()->transform());
    go->transform()->SetPosition({0, 0, Spot});
    // Gives the hazard time to get moving, so that standing still afterwards means something.
    RunSeconds(1.3);
    Level()->OnLevelDisposed.Invoke();
    // One frame passes between the event and the recording, so a last step taken in that frame
    // does not count as movement.
    RunFrame();
    std::vector<engine::Transform*> parts;
    for (engine::Transform* t : go->GetComponentsInChildren<engine::Transform>(false)) parts.push_back(t);
    std::vector<Pose> before;
    // Filled in the same order as parts, so before[i] is the pose of parts[i].
    for (engine::Transform* t : parts) before.push_back({t->Position(), t->Rotation()});
    RunSeconds(2.0);
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_LT(glm::length(parts[i]->Position() - before[i].position), 1e-4f) << parts[i]->gameObject()->Name();
      // Saw blades go on spinning in place (an animation, not a move of the level).
      if (parts[i]->gameObject()->Name() != "Blade")
        EXPECT_LT(engine::math::Angle(parts[i]->Rotation(), before[i].rotation), 0.01f) << parts[i]->gameObject()->Name();
    }
    if (auto* gun = go->GetComponent<Gun>()) {
      // Counted 2 s after the teardown, so one more second without a shot shows that the chain has
      // ended.
      const int shots = gun->ShotsFired();
      RunSeconds(1.0);
      EXPECT_EQ(gun->ShotsFired(), shots) << "a torn-down level's gun holds its fire";
    }
  }
}

}  // namespace
}  // namespace obstacles_test
