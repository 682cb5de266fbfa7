/*
 * Checks which collision events colliders and bodies receive, and what the events carry. Probe
 * attaches a recorder to an object, Frames steps the world, and the tests then look up the
 * recorded events by object name with First, Kinds and Count. An object without a probe records
 * nothing, so probes go on before the frames that matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestWorld.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, LandingReportsRelativeVelocityImpulseAndContactPoints) {
  BoxCollider* ground = Ground();
  Probe(ground);
  SphereCollider* ball = Sphere("Ball", {0, 2.5f, 0});
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  Probe(ball);
  Frames(150);

  // A drop of 2 m: it meets the ground at about sqrt(2 g h).
  const float impact = std::sqrt(2.f * 9.81f * 2.f);
  const ContactEvent* hit = First("Ball", "CollisionEnter");
  ASSERT_NE(hit, nullptr);
  const Collision& c = hit->collision;
  EXPECT_EQ(c.collider, ground);
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.gameObject, ground->gameObject());
  // Relative velocity is the other side's minus one's own: 0 - (-6.26) is positive for the falling
  // ball.
  EXPECT_NEAR(c.relativeVelocity.y, impact, 0.3f);
  EXPECT_NEAR(c.relativeVelocity.x, 0.f, 1e-4f);
  // The ground stops the ball: the impulse is about its momentum, pushing it up.
  EXPECT_NEAR(c.impulse.y, impact * body->Mass(), 0.5f * impact);
  ASSERT_FALSE(c.contacts.empty());
  for (const ContactPoint& p : c.contacts) {
    EXPECT_GT(p.normal.y, 0.99f);
    EXPECT_NEAR(p.point.y, 0.f, 0.08f);
    EXPECT_NEAR(p.point.x, 0.f, 0.05f);
    // Contacts may be reported just before the surfaces touch, so the separation can be above zero
    // up to this offset.
    EXPECT_LE(p.separation, Physics::DefaultContactOffset());
    EXPECT_EQ(p.thisCollider, ball);
    EXPECT_EQ(p.otherCollider, ground);
  }

  // The same contact from the ground's side: velocity, impulse and normal change sign, and
  // this/other swap places.
  const ContactEvent* seen = First("Ground", "CollisionEnter");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->collision.collider, ball);
  EXPECT_EQ(seen->collision.rigidbody, body);
  EXPECT_NEAR(seen->collision.relativeVelocity.y, -impact, 0.3f);
  EXPECT_LT(seen->collision.impulse.y, 0.f);
  ASSERT_FALSE(seen->collision.contacts.empty());
  EXPECT_LT(seen->collision.contacts[0].normal.y, -0.99f);
  EXPECT_EQ(seen->collision.contacts[0].thisCollider, ground);

  // Resting on the ground is one long contact, not a flicker of them.
  EXPECT_EQ(Kinds("Ball"), (Strings{"CollisionEnter"}));
  EXPECT_EQ(Kinds("Ground"), (Strings{"CollisionEnter"}));

  // Moving the body away must end the contact within a single frame, for both sides. The exit
  // event still names the other collider but has no contact points.
  body->SetPosition({0, 5, 0});
  Frames(1);
  EXPECT_EQ(Kinds("Ball"), (Strings{"CollisionEnter", "CollisionExit"}));
  EXPECT_EQ(Kinds("Ground"), (Strings{"CollisionEnter", "CollisionExit"}));
  EXPECT_TRUE(First("Ball", "CollisionExit")->collision.contacts.empty());
  EXPECT_EQ(First("Ball", "CollisionExit")->collision.collider, ground);
}

TEST_F(PhysicsTest, TwoBodiesSeeEachOthersVelocity) {
  SphereCollider* left = Sphere("Left", {-2, 0, 0});
  SphereCollider* right = Sphere("Right", {2, 0, 0});
  Probe(left);
  // Without gravity the two stay on one line and meet head on.
  for (SphereCollider* s : {left, right}) s->GetComponent<Rigidbody>()->SetUseGravity(false);
  left->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
  right->GetComponent<Rigidbody>()->SetVelocity({-1, 0, 0});
  Frames(60);
  const ContactEvent* hit = First("Left", "CollisionEnter");
  ASSERT_NE(hit, nullptr);
  // Right's -1 minus left's 3 gives -4. The normal points from the other body towards the one
  // being told, here along negative x.
  EXPECT_NEAR(hit->collision.relativeVelocity.x, -4.f, 1e-3f);
  EXPECT_EQ(hit->collision.rigidbody, right->GetComponent<Rigidbody>());
  ASSERT_FALSE(hit->collision.contacts.empty());
  EXPECT_LT(hit->collision.contacts[0].normal.x, -0.99f);
}

TEST_F(PhysicsTest, StaticAndKinematicCollidersDoNotCollideWithEachOther) {
  Probe(Ground());
  BoxCollider* kinematic = Box("Kinematic", {0, 0, 0}, {1, 1, 1}, true);
  kinematic->GetComponent<Rigidbody>()->SetIsKinematic(true);
  // Half a unit from the first box, so the two kinematic boxes overlap, and both sit in the
  // ground. The silence below therefore comes from the rule and not from distance.
  BoxCollider* other = Box("OtherKinematic", {0.5f, 0, 0}, {1, 1, 1}, true);
  other->GetComponent<Rigidbody>()->SetIsKinematic(true);
  Probe(kinematic);
  Frames(10);
  EXPECT_TRUE(Kinds("Ground").empty());
  EXPECT_TRUE(Kinds("Kinematic").empty());

  // A dynamic body does collide with a kinematic one.
  Probe(Sphere("Ball", {0, 1.2f, 0}));
  Frames(20);
  EXPECT_EQ(Count("Ball", "CollisionEnter", "Kinematic"), 1);
  EXPECT_EQ(Count("Kinematic", "CollisionEnter", "Ball"), 1);
}

TEST_F(PhysicsTest, CollisionsOfAChildColliderAlsoReachTheBodyObject) {
  Probe(Ground());
  GameObject* cart = Object("Cart", {0, 2, 0});
  cart->AddComponent<Rigidbody>();
  Probe(cart);
  // The cart has the body but no collider, and the wheel has a collider but no body of its own, so
  // the wheel moves as part of the cart.
  GameObject* wheel = Object("Wheel", {0, 1.5f, 0}, cart);
  wheel->AddComponent<SphereCollider>();
  Probe(wheel);
  Frames(100);
  EXPECT_EQ(Kinds("Cart"), (Strings{"CollisionEnter"}));
  EXPECT_EQ(Kinds("Wheel"), (Strings{"CollisionEnter"}));
  // The ground is told of the collider's own object, Wheel, not of the object that holds the body.
  EXPECT_EQ(Count("Ground", "CollisionEnter", "Wheel"), 1);
  EXPECT_EQ(First("Cart", "CollisionEnter")->collision.collider->gameObject()->Name(), "Ground");
  EXPECT_NEAR(wheel->transform()->Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, HandlersMayChangeTheWorldWhileEventsGoOut) {
  BoxCollider* ground = Ground();
  SphereCollider* ball = Sphere("Ball", {0, 1, 0});
  ContactProbe* probe = Probe(ball);
  GameObject* spawned = nullptr;
  // Runs while events are being handed out, so disabling a collider and adding a body here must
  // not upset the delivery still in progress.
  probe->onCollisionEnter = [&](const Collision& c) {
    // Switch the ground off and drop a new ball, all from inside the event.
    c.collider->GetComponent<BoxCollider>()->SetEnabled(false);
    spawned = Sphere("Spawned", {5, 1, 0})->gameObject();
    Probe(spawned);
  };
  Frames(40);
  ASSERT_NE(spawned, nullptr);
  EXPECT_FALSE(ground->Enabled());
  // The ball heard its exit at once, when the ground left.
  EXPECT_EQ(Kinds("Ball"), (Strings{"CollisionEnter", "CollisionExit"}));
  // With the ground off, both balls fall past the height where it lay. The spawned one meets
  // nothing on its way, hence no events for it.
  EXPECT_LT(ball->transform()->Position().y, 0.f);
  EXPECT_LT(spawned->transform()->Position().y, 0.f);
  EXPECT_TRUE(Kinds("Spawned").empty());
}

TEST_F(PhysicsTest, DestroyingOneOfTwoTouchingBodiesTellsOnlyTheOther) {
  Probe(Ground());
  // Placed at 0.5, its own radius, the ball touches the ground from the start, so a few frames are
  // enough for the enter event.
  SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0});
  Probe(ball);
  Frames(5);
  ASSERT_EQ(Count("Ground", "CollisionEnter", "Ball"), 1);
  Object::Destroy(ball->gameObject());
  Frames(1);
  EXPECT_EQ(Count("Ground", "CollisionExit", "Ball"), 1);
  // Records are looked up by name, so Ball can still be asked about after its object is destroyed.
  EXPECT_EQ(Count("Ball", "CollisionExit"), 0);
}

}  // namespace
}  // namespace physics_test
