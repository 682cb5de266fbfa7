/*
 * Checks the enter and exit events of trigger colliders: who hears them, how often, and what
 * happens when one side is disabled, moved or destroyed. The tests share one flow. They build
 * colliders through the fixture, attach probes to the objects whose events matter, run frames so
 * the physics steps, then compare the recorded events by object name. Layers, trigger flags and
 * kinematic state are set before the first frame, so the first step already sees them. Records are
 * looked up by name, so they can still be counted after the object itself is destroyed.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "platform/resources/Layers.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, ABodyFallingThroughATriggerEntersOnceAndExitsOnce) {
  BoxCollider* gate = Box("Gate", {0, 0, 0}, {4, 1, 4}, false, true);
  Probe(gate);
  SphereCollider* ball = Sphere("Ball", {0, 3, 0});
  Probe(ball);

  bool touchedOnTheWay = false;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    // Polled after each frame because the overlap is over long before the loop ends; a single
    // query afterwards would find nothing.
    touchedOnTheWay |= world->AreTouching(gate, ball);
  }
  EXPECT_TRUE(touchedOnTheWay);
  EXPECT_LT(ball->transform()->Position().y, -3.f);  // a trigger does not stop it
  // The whole list is compared, so a repeated event, a wrong order or an additional recorded kind
  // fails as well.
  EXPECT_EQ(Kinds("Gate"), (Strings{"TriggerEnter", "TriggerExit"}));
  EXPECT_EQ(Kinds("Ball"), (Strings{"TriggerEnter", "TriggerExit"}));
  EXPECT_EQ(First("Gate", "TriggerEnter")->otherCollider, ball);
  EXPECT_EQ(First("Ball", "TriggerExit")->otherCollider, gate);
  EXPECT_EQ(world->TouchingPairCount(), 0u);
}

// One combination of body and trigger flags. The zone never has a rigidbody, so only the mover can
// supply one.
struct PassCase {
  const char* name;
  bool moverBody;       // the mover has a kinematic rigidbody
  bool moverTrigger;
  bool zoneTrigger;
  bool expectEvents;
};

class TriggerPassTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// A mover slides through a zone at the origin, moved by its transform.
TEST_P(TriggerPassTest, EventsNeedARigidbodyOnOneSide) {
  const PassCase& c = GetParam();
  BoxCollider* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, false, c.zoneTrigger);
  Probe(zone);
  SphereCollider* mover = Sphere("Mover", {-3, 0, 0}, 0.5f, c.moverBody);
  mover->SetIsTrigger(c.moverTrigger);
  // Kinematic keeps gravity from pulling the mover off its line, so the transform alone moves it.
  // The guard is needed because the static cases have no rigidbody to fetch.
  if (c.moverBody) mover->GetComponent<Rigidbody>()->SetIsKinematic(true);
  Probe(mover);
  for (int i = 0; i < 60; ++i) {
    // Sixty moves of 0.1 take the mover from x = -3 to x = 3. With a zone half width of 0.5 and a
    // radius of 0.5 they overlap between about x = -1 and x = 1, so the path starts and ends clear
    // of the zone and covers both events.
    mover->transform()->SetPosition(mover->transform()->Position() + Vector3(0.1f, 0, 0));
    Frames(1);
  }
  Strings expected = c.expectEvents ? Strings{"TriggerEnter", "TriggerExit"} : Strings{};
  EXPECT_EQ(Kinds("Zone"), expected);
  EXPECT_EQ(Kinds("Mover"), expected);
}

// Each case has at least one trigger, so the outcome follows the mover's body alone: expectEvents
// equals moverBody in every row, whichever side is the trigger.
INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerPassTest,
    ::testing::Values(PassCase{"StaticThroughStaticTrigger", false, false, true, false},
                      PassCase{"KinematicThroughStaticTrigger", true, false, true, true},
                      PassCase{"KinematicTriggerThroughStaticSolid", true, true, false, true},
                      PassCase{"StaticTriggerThroughStaticSolid", false, true, false, false},
                      PassCase{"KinematicTriggerThroughStaticTrigger", true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Both balls fall through the same gate, which reaches from x = -2 to x = 2. Seen keeps its
// default layer and acts as the control: its events show that the gate works and that Ignored is
// silent because of the matrix.
TEST_F(PhysicsTest, TheLayerMatrixStopsAPairFromTriggering) {
  int character = Layers::NameToLayer("Character");
  int trigger = Layers::NameToLayer("Trigger");
  ASSERT_GE(character, 0);
  ASSERT_GE(trigger, 0);
  Physics::IgnoreLayerCollision(character, trigger);

  BoxCollider* gate = Box("Gate", {0, 0, 0}, {4, 1, 4}, false, true);
  gate->gameObject()->SetLayer(trigger);
  Probe(gate);
  SphereCollider* ignored = Sphere("Ignored", {0, 3, 0});
  ignored->gameObject()->SetLayer(character);
  SphereCollider* seen = Sphere("Seen", {1.5f, 3, 0});
  Probe(ignored);
  Probe(seen);
  Frames(100);
  EXPECT_EQ(Count("Gate", "TriggerEnter", "Ignored"), 0);
  EXPECT_TRUE(Kinds("Ignored").empty());
  EXPECT_EQ(Count("Gate", "TriggerEnter", "Seen"), 1);
  EXPECT_EQ(Count("Gate", "TriggerExit", "Seen"), 1);
}

// A way to end an overlap, with the number of exits each side should then record. A side that is
// destroyed or deactivated expects 0, while a side whose collider is merely disabled still expects
// 1.
struct LeaveCase {
  const char* name;
  std::function<void(PhysicsTest&, SphereCollider* ball, BoxCollider* zone)> leave;
  int zoneExits;
  int ballExits;
};

class TriggerLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {
 public:
  // Gives the case lambdas, which are written outside the class, a way to reach the fixture's
  // scene.
  Scene* TheScene() { return scene.get(); }
};

// The ball rests inside the zone until one side goes away.
TEST_P(TriggerLeaveTest, EndingOneSideSendsExitToWhoeverIsStillThere) {
  BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, false, true);
  Probe(zone);
  SphereCollider* ball = Sphere("Ball", {0, 0, 0});
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  Probe(ball);
  Frames(3);
  // The ball starts inside the zone, so the enter must already be recorded here; without it the
  // exit counts below would prove nothing.
  ASSERT_EQ(Count("Zone", "TriggerEnter"), 1);
  ASSERT_EQ(Count("Ball", "TriggerEnter"), 1);

  GetParam().leave(*this, ball, zone);
  Frames(2);
  EXPECT_EQ(Count("Zone", "TriggerExit", "Ball"), GetParam().zoneExits);
  EXPECT_EQ(Count("Ball", "TriggerExit", "Zone"), GetParam().ballExits);
  EXPECT_EQ(Count("Zone", "TriggerEnter"), 1);
  EXPECT_EQ(world->TouchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"BallColliderDisabled", [](PhysicsTest&, SphereCollider* b, BoxCollider*) { b->SetEnabled(false); },
                  1, 1},
        LeaveCase{"ZoneColliderDisabled", [](PhysicsTest&, SphereCollider*, BoxCollider* z) { z->SetEnabled(false); },
                  1, 1},
        LeaveCase{"BallDeactivated",
                  [](PhysicsTest&, SphereCollider* b, BoxCollider*) { b->gameObject()->SetActive(false); }, 1, 0},
        LeaveCase{"BallDestroyed",
                  [](PhysicsTest&, SphereCollider* b, BoxCollider*) { Object::Destroy(b->gameObject()); }, 1, 0},
        LeaveCase{"BallColliderDestroyed", [](PhysicsTest&, SphereCollider* b, BoxCollider*) { Object::Destroy(b); },
                  1, 0},
        LeaveCase{"ZoneDestroyedAtOnce",
                  [](PhysicsTest& t, SphereCollider*, BoxCollider* z) {
                    // The cast holds because leave is only called with the TriggerLeaveTest
                    // running the case. LeaveCase has to name the base class, as it is declared
                    // before that fixture.
                    static_cast<TriggerLeaveTest&>(t).TheScene()->DestroyImmediate(z->gameObject());
                  },
                  0, 1},
        LeaveCase{"BallMovedOut",
                  [](PhysicsTest&, SphereCollider* b, BoxCollider*) {
                    b->GetComponent<Rigidbody>()->SetPosition({10, 0, 0});
                  },
                  1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ExitOnDisableCarriesTheLivingOtherCollider) {
  BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, false, true);
  Probe(zone);
  SphereCollider* ball = Sphere("Ball", {0, 0, 0});
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  Frames(2);
  // The exit comes at once, while the ball still exists, not a step later.
  Object::Destroy(ball->gameObject());
  // The destroy is deferred, so this one frame has to both remove the ball and record the exit.
  engine->RunFrame();
  ASSERT_EQ(Count("Zone", "TriggerExit"), 1);
  EXPECT_EQ(First("Zone", "TriggerExit")->other, "Ball");
  // Nothing is left to enter again.
  Frames(2);
  EXPECT_EQ(Count("Zone", "TriggerEnter"), 1);
}

TEST_F(PhysicsTest, AReenabledColliderEntersAgain) {
  BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, false, true);
  Probe(zone);
  SphereCollider* ball = Sphere("Ball", {0, 0, 0});
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  Frames(2);
  ball->SetEnabled(false);
  Frames(2);
  ball->SetEnabled(true);
  Frames(2);
  // The frames run while the ball is disabled separate the exit from the second enter; the ball
  // never moves, so only the enabled flag causes these events.
  EXPECT_EQ(Kinds("Zone"), (Strings{"TriggerEnter", "TriggerExit", "TriggerEnter"}));
}

struct DestroyCase {
  const char* name;
  bool immediate;
};

class TriggerHandlerTest : public PhysicsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(TriggerHandlerTest, AHandlerThatDestroysTheOtherObjectIsSafe) {
  BoxCollider* gate = Box("Gate", {0, 0, 0}, {6, 1, 6}, false, true);
  ContactProbe* probe = Probe(gate);
  Scene* s = scene.get();
  bool immediate = GetParam().immediate;
  // Captures the scene pointer and the flag by value, so the handler does not depend on the test's
  // locals when it runs inside a frame.
  probe->onTriggerEnter = [s, immediate](Collider* other) {
    if (immediate) s->DestroyImmediate(other->gameObject());
    else Object::Destroy(other->gameObject());
  };
  // Two balls enter in the same step, so the second event is still queued when the first
  // handler runs.
  Probe(Sphere("BallA", {-1, 1.2f, 0}));
  Probe(Sphere("BallB", {1, 1.2f, 0}));
  Frames(60);
  EXPECT_EQ(Count("Gate", "TriggerEnter"), 2);
  EXPECT_EQ(Count("Gate", "TriggerExit"), 2);
  EXPECT_EQ(GameObject::Find("BallA"), nullptr);
  EXPECT_EQ(GameObject::Find("BallB"), nullptr);
  // A destroyed ball hears nothing after the handler ran.
  for (const char* ball : {"BallA", "BallB"}) EXPECT_LE(Count(ball, "TriggerEnter"), 1) << ball;
  // Whether a ball hears its own enter depends on whether that event is delivered before the
  // gate's handler destroys it, so the enter is only bounded above. An exit must never reach a
  // destroyed ball.
  EXPECT_EQ(Count("BallA", "TriggerExit") + Count("BallB", "TriggerExit"), 0);
  EXPECT_EQ(world->BodyCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Trigger, TriggerHandlerTest,
                         ::testing::Values(DestroyCase{"Deferred", false}, DestroyCase{"Immediate", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, EachColliderOfACompoundBodyReportsAndTheBodyObjectHearsThemAll) {
  BoxCollider* gate = Box("Gate", {0, 0, 0}, {6, 1, 6}, false, true);
  Probe(gate);
  GameObject* cart = Object("Cart", {0, 3, 0});
  cart->AddComponent<Rigidbody>();
  Probe(cart);
  for (const char* name : {"Front", "Back"}) {
    // Front sits at x = 1 and Back at x = -1, both well within the gate's half width of 3, so each
    // part crosses it. The cart is passed as their parent, which makes their colliders part of its
    // body.
    GameObject* part = Object(name, {name[0] == 'F' ? 1.f : -1.f, 3, 0}, cart);
    part->AddComponent<SphereCollider>();
    Probe(part);
  }
  Frames(100);
  EXPECT_EQ(Count("Gate", "TriggerEnter", "Front"), 1);
  EXPECT_EQ(Count("Gate", "TriggerEnter", "Back"), 1);
  EXPECT_EQ(Count("Front", "TriggerEnter", "Gate"), 1);
  EXPECT_EQ(Count("Back", "TriggerEnter", "Gate"), 1);
  // The cart has no collider of its own; it hears one event for each part, 1 + 1 = 2.
  EXPECT_EQ(Count("Cart", "TriggerEnter", "Gate"), 2);
  EXPECT_EQ(Count("Cart", "TriggerExit", "Gate"), 2);
}

// Both sides are triggers, and the pair still reports because the runner has a rigidbody. In 80
// steps of 0.02 it falls about 12.7 units, well past the zone at y = -5, so the sensor must have
// followed the body to enter it.
TEST_F(PhysicsTest, ATriggerOnABodyMovesWithIt) {
  BoxCollider* zone = Box("Zone", {0, -5, 0}, {4, 1, 4}, false, true);
  Probe(zone);
  GameObject* runner = Object("Runner", {0, 0, 0});
  runner->AddComponent<Rigidbody>();
  auto* sensor = runner->AddComponent<SphereCollider>();
  sensor->SetIsTrigger(true);
  Probe(runner);
  Frames(80);
  EXPECT_EQ(Count("Zone", "TriggerEnter", "Runner"), 1);
  EXPECT_EQ(Count("Runner", "TriggerEnter", "Zone"), 1);
}

}  // namespace
}  // namespace physics_test
