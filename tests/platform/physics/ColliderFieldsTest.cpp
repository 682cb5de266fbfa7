/*
 * Checks how colliders turn their fields and the object's scale into world shapes and bounds, and
 * how physics components read and write their fields. The shape cases call WorldShape on bare
 * colliders, while the tests on the PhysicsTest fixture step a world with Frames. Field tests go
 * through Write and Read, which run a component's Reflect in either direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestWorld.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"

namespace physics_test {
namespace {

// `shapeOf` builds a collider with fixed fields and returns its world shape for `scale`.
// `expected` fills in just the fields its shape type uses.
struct ShapeCase {
  const char* name;
  std::function<ColliderShape(const Vector3& scale)> shapeOf;
  Vector3 scale;
  ColliderShape expected;
};

// Takes half sizes, while BoxCollider::SetSize takes full ones: size {1, 2, 3} unscaled matches
// {0.5, 1, 1.5} here.
ColliderShape BoxShape(Vector3 half) {
  ColliderShape s;
  s.type = ColliderShape::Type::Box;
  s.halfExtents = half;
  return s;
}
ColliderShape SphereShape(float r) {
  ColliderShape s;
  s.type = ColliderShape::Type::Sphere;
  s.radius = r;
  return s;
}
ColliderShape CapsuleShape(float r, float h, int dir) {
  ColliderShape s;
  s.type = ColliderShape::Type::Capsule;
  s.radius = r;
  s.height = h;
  s.direction = dir;
  return s;
}

class WorldShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(WorldShapeTest, TheObjectsScaleAppliesAsExpected) {
  ColliderShape s = GetParam().shapeOf(GetParam().scale);
  const ColliderShape& e = GetParam().expected;
  EXPECT_EQ(s.type, e.type);
  // Fields that a type does not use are left out of the comparison, so their values are free. The
  // else branch covers the radius of both spheres and capsules.
  if (e.type == ColliderShape::Type::Box) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.halfExtents[i], e.halfExtents[i], 1e-6f);
  } else {
    EXPECT_NEAR(s.radius, e.radius, 1e-6f);
  }
  if (e.type == ColliderShape::Type::Capsule) {
    EXPECT_NEAR(s.height, e.height, 1e-6f);
    EXPECT_EQ(s.direction, e.direction);
  }
}

// Scale applies per axis and its sign is dropped: size {1, 2, 3} with scale {2, -1, 0.5} gives
// sides 2, 2, 1.5, so halves 1, 1, 0.75.
ColliderShape OfBox(const Vector3& scale) {
  BoxCollider box;
  box.SetSize({1, 2, 3});
  return box.WorldShape(scale);
}
// A sphere stays a sphere under uneven scale by taking the largest absolute factor: 0.5 with {1,
// 3, -2} gives 1.5.
ColliderShape OfSphere(const Vector3& scale) {
  SphereCollider sphere;
  sphere.SetRadius(0.5f);
  return sphere.WorldShape(scale);
}
// No direction is set, so the expected 1 also pins the default axis to Y. Scale {3, 1, 2} gives
// radius 0.5 * 3 = 1.5 and height 2 * 1 = 2; that is less than twice the radius, so the height
// becomes 3.
ColliderShape OfCapsuleY(const Vector3& scale) {
  CapsuleCollider c;
  c.SetRadius(0.5f);
  c.SetHeight(2);
  return c.WorldShape(scale);
}
// Along X the height follows the x scale: 3 * 2 = 6. With x scale 0.1 it would be 0.3, below twice
// the radius, so it is raised to 0.5 and the capsule is as long as it is wide.
ColliderShape OfCapsuleX(const Vector3& scale) {
  CapsuleCollider c;
  c.SetRadius(0.25f);
  c.SetHeight(3);
  c.SetDirection(0);
  return c.WorldShape(scale);
}

// The last argument turns the case name into part of the test name, so names must be unique and
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Collider, WorldShapeTest,
    ::testing::Values(ShapeCase{"BoxUnscaled", OfBox, {1, 1, 1}, BoxShape({0.5f, 1, 1.5f})},
                      ShapeCase{"BoxScaledAndMirrored", OfBox, {2, -1, 0.5f}, BoxShape({1, 1, 0.75f})},
                      ShapeCase{"SphereTakesTheLargestAxis", OfSphere, {1, 3, -2}, SphereShape(1.5f)},
                      ShapeCase{"CapsuleAlongY", OfCapsuleY, {1, 2, 1}, CapsuleShape(0.5f, 4, 1)},
                      ShapeCase{"CapsuleRadiusFromTheOtherAxes", OfCapsuleY, {3, 1, 2}, CapsuleShape(1.5f, 3, 1)},
                      ShapeCase{"CapsuleAlongX", OfCapsuleX, {2, 1, 1}, CapsuleShape(0.25f, 6, 0)},
                      ShapeCase{"ShortCapsuleIsASphere", OfCapsuleX, {0.1f, 1, 1}, CapsuleShape(0.25f, 0.5f, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderShapeTest, VolumesShareAMassFairly) {
  // Half extents 0.5, 1, 1.5 mean sides 1, 2, 3 and volume 6. The capsule's height of 4 includes
  // its caps: minus two radii of 1 it leaves a cylinder of length 2, and the caps add one full
  // sphere.
  EXPECT_NEAR(BoxShape({0.5f, 1, 1.5f}).Volume(), 6.f, 1e-5f);
  EXPECT_NEAR(SphereShape(1).Volume(), 4.f / 3 * 3.14159265f, 1e-4f);
  // A capsule is a cylinder between two half spheres.
  EXPECT_NEAR(CapsuleShape(1, 4, 1).Volume(), 3.14159265f * 2 + 4.f / 3 * 3.14159265f, 1e-4f);
}

// `make` adds the faulty collider to the object and hands it back through its first argument.
// `message` is a part of the expected log text, not the whole line.
struct BadShapeCase {
  const char* name;
  std::function<void(Collider*&, GameObject*)> make;
  const char* message;
};

// PhysicsTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BadColliderTest : public PhysicsTest, public ::testing::WithParamInterface<BadShapeCase> {};

TEST_P(BadColliderTest, AuthoredNonsenseIsReportedAndRepaired) {
  GameObject* go = Object("Thing", {0, 0, 0});
  // Must exist before `make` runs, because the complaint is expected during that call.
  LogCapture log;
  Collider* c = nullptr;
  GetParam().make(c, go);
  EXPECT_TRUE(log.Contains(GetParam().message)) << log.Text();
  // The repaired value itself is left open; it only has to be in range. The frames that follow
  // show that the world still takes the collider.
  ColliderShape s = c->WorldShape({1, 1, 1});
  EXPECT_GE(s.radius, 0.f);
  EXPECT_GE(s.halfExtents.x, 0.f);
  EXPECT_GE(s.direction, 0);
  EXPECT_LE(s.direction, 2);
  Frames(2);
  EXPECT_EQ(world->ColliderCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Collider, BadColliderTest,
    ::testing::Values(BadShapeCase{"NegativeBox",
                                   [](Collider*& c, GameObject* go) {
                                     auto* b = go->AddComponent<BoxCollider>();
                                     b->SetSize({-1, 2, 2});
                                     c = b;
                                   },
                                   "negative size"},
                      BadShapeCase{"NegativeSphere",
                                   [](Collider*& c, GameObject* go) {
                                     auto* s = go->AddComponent<SphereCollider>();
                                     s->SetRadius(-2);
                                     c = s;
                                   },
                                   "negative radius"},
                      BadShapeCase{"CapsuleDirection",
                                   [](Collider*& c, GameObject* go) {
                                     auto* k = go->AddComponent<CapsuleCollider>();
                                     k->SetDirection(5);
                                     c = k;
                                   },
                                   "direction 5 is not 0, 1 or 2"},
                      BadShapeCase{"LayerOutOfRange",
                                   [](Collider*& c, GameObject* go) {
                                     go->SetLayer(40);
                                     c = go->AddComponent<SphereCollider>();
                                     // The log is read as soon as `make` returns, before any frame
                                     // has run, so the sync is forced here.
                                     Physics::SyncTransforms();
                                   },
                                   "layer 40 is outside 0..31"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChangingAShapeReshapesTheCollider) {
  Ground();
  SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0});
  Frames(30);
  // The ball rests with its centre at 0.5. With radius 1 it reaches 0.5 into the ground and has to
  // be pushed up until the centre is at 1.
  ball->SetRadius(1);
  Frames(60);
  EXPECT_NEAR(ball->transform()->Position().y, 1.f, 0.02f);
  // World radius is now 1 * 0.5 = 0.5, so the resting ball must start moving again and sink back
  // to 0.5.
  ball->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  Frames(60);
  EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
}

TEST(PhysicsComponentsTest, AreRegisteredByName) {
  for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "FixedJoint",
                           "HingeJoint", "CharacterJoint"})
    EXPECT_TRUE(TypeRegistry::HasComponent(name)) << name;
}

Json Write(Component& c) {
  Json out;
  SerializeContext ctx;
  reflection::WriteObject([&](Visitor& v) { c.Reflect(v); }, out, ctx);
  return out;
}

// Problems come back as a list rather than stopping the read, so an empty result means the content
// was accepted. Fields missing from `in` are not errors: several tests pass a single one.
std::vector<std::string> Read(Component& c, const Json& in) {
  LoadContext ctx;
  reflection::ReadObject([&](Visitor& v) { c.Reflect(v); }, in, ctx);
  return ctx.errors;
}

TEST(PhysicsComponentsTest, RigidbodyFieldsReadFromContent) {
  Rigidbody body;
  auto errors = Read(body, Json::parse(R"({"mass": 3, "drag": 0.5, "angularDrag": 2, "useGravity": false,
      "isKinematic": true, "constraints": ["FreezePositionY", "FreezeRotation"], "maxDepenetrationVelocity": 4})"));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(body.Mass(), 3.f);
  EXPECT_EQ(body.Drag(), 0.5f);
  EXPECT_EQ(body.AngularDrag(), 2.f);
  EXPECT_FALSE(body.UseGravity());
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_EQ(body.Constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(body.MaxDepenetrationVelocity(), 4.f);

  // Round trip: what Write produces must read back without errors and give the same values.
  Rigidbody copy;
  EXPECT_TRUE(Read(copy, Write(body)).empty());
  EXPECT_EQ(copy.Constraints(), body.Constraints());
  EXPECT_EQ(copy.Mass(), 3.f);
}

// `json` is pasted in as the raw value of "constraints", so strings carry their own quotes.
// `expected` holds for failing cases too.
struct ConstraintsCase {
  const char* name;
  const char* json;
  RigidbodyConstraints expected;
  bool error;
};

class ConstraintsFieldTest : public ::testing::TestWithParam<ConstraintsCase> {};

TEST_P(ConstraintsFieldTest, ReadsNamesListsAndNumbers) {
  Rigidbody body;
  // No accepted case expects this value, so finding it afterwards means the input was turned down
  // and the old constraints were kept.
  body.SetConstraints(RigidbodyConstraints::FreezePositionZ);
  auto errors = Read(body, Json::parse(std::string(R"({"constraints": )") + GetParam().json + "}"));
  EXPECT_EQ(!errors.empty(), GetParam().error) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(body.Constraints(), GetParam().expected);
  Json written = Write(body);
  // Runs after rejected input as well, so the kept value has to survive writing and reading too.
  Rigidbody back;
  EXPECT_TRUE(Read(back, written).empty()) << written.dump();
  EXPECT_EQ(back.Constraints(), body.Constraints());
}

using RC = RigidbodyConstraints;
// 112 is 16 + 32 + 64 and reads as FreezeRotation, while 1 matches no constraint and is refused. A
// list counts as a whole: in BadListEntry the valid first name is not applied because the second
// entry is a number.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, ConstraintsFieldTest,
    ::testing::Values(ConstraintsCase{"Name", R"("FreezeAll")", RC::FreezeAll, false},
                      ConstraintsCase{"List", R"(["FreezePositionX", "FreezeRotationY"])",
                                      RC::FreezePositionX | RC::FreezeRotationY, false},
                      ConstraintsCase{"Number", "112", RC::FreezeRotation, false},
                      ConstraintsCase{"None", R"("None")", RC::None, false},
                      ConstraintsCase{"UnknownName", R"("FreezeEverything")", RC::FreezePositionZ, true},
                      ConstraintsCase{"UnknownBits", "1", RC::FreezePositionZ, true},
                      ConstraintsCase{"BadListEntry", R"(["FreezePositionX", 3])", RC::FreezePositionZ, true},
                      ConstraintsCase{"WrongType", "true", RC::FreezePositionZ, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsComponentsTest, ConstraintsWriteAsTheirShortestNames) {
  Rigidbody body;
  // The three rotation axes collapse into their group name, while the single position axis keeps
  // its own. One name alone, as below, is written as a plain string instead of a list.
  body.SetConstraints(RC::FreezeRotation | RC::FreezePositionY);
  EXPECT_EQ(Write(body)["constraints"], Json::parse(R"(["FreezeRotation", "FreezePositionY"])"));
  body.SetConstraints(RC::FreezePosition);
  EXPECT_EQ(Write(body)["constraints"], "FreezePosition");
}

TEST(PhysicsComponentsTest, ColliderAndJointFieldsReadFromContent) {
  CapsuleCollider capsule;
  EXPECT_TRUE(Read(capsule, Json::parse(R"({"isTrigger": true, "center": [0, 1, 0], "radius": 0.3,
      "height": 1.8, "direction": 2})")).empty());
  EXPECT_TRUE(capsule.IsTrigger());
  EXPECT_EQ(capsule.Center(), Vector3(0, 1, 0));
  EXPECT_EQ(capsule.Direction(), 2);
  // Axes are written by name; the number still reads.
  for (const auto& [text, axis] : std::vector<std::pair<const char*, int>>{{"\"X\"", 0}, {"\"Y\"", 1}, {"\"Z\"", 2}}) {
    EXPECT_TRUE(Read(capsule, Json::parse(std::string(R"({"direction": )") + text + "}")).empty()) << text;
    EXPECT_EQ(capsule.Direction(), axis) << text;
    EXPECT_EQ(Write(capsule)["direction"], Json::parse(text));
  }
  // The message starts with the field's name and lists the accepted axes; the text is compared in
  // full.
  EXPECT_EQ(Read(capsule, Json::parse(R"({"direction": "W"})")),
            (std::vector<std::string>{"direction: unknown axis 'W' (X, Y or Z)"}));
  // The loop ended on Z, so 2 shows that the failed read left the axis as it was.
  EXPECT_EQ(capsule.Direction(), 2);

  HingeJoint hinge;
  EXPECT_TRUE(Read(hinge, Json::parse(R"({"anchor": [0, 1, 0], "axis": [0, 0, 1], "useLimits": true,
      "limits": {"min": -45, "max": 10}, "enableCollision": true})")).empty());
  EXPECT_EQ(hinge.Limits(), (JointLimits{-45, 10}));
  EXPECT_TRUE(hinge.EnableCollision());

  CharacterJoint character;
  EXPECT_TRUE(Read(character, Json::parse(R"({"axis": [0, 1, 0], "swingAxis": [1, 0, 0], "lowTwistLimit": -5,
      "highTwistLimit": 25, "swing1Limit": 30, "swing2Limit": 15})")).empty());
  EXPECT_EQ(character.HighTwistLimit(), 25.f);
  EXPECT_EQ(character.Swing2Limit(), 15.f);
  // CharacterJoint has no field called "twist": an unknown name is reported, not skipped silently.
  EXPECT_FALSE(Read(character, Json::parse(R"({"twist": 5})")).empty());
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The world box around each shape kind, scaled, turned and offset; disabled colliders too.
TEST_F(PhysicsTest, WorldBoundsHoldTheTurnedAndScaledShape) {
  GameObject* boxObject = GameObject::Create("Box");
  auto* box = boxObject->AddComponent<BoxCollider>();
  // Half sizes are 1, 2, 3. A quarter turn about y swaps the x and z sides, giving extents 3, 2,
  // 1, and carries the offset {1, 0, 0} to {0, 0, -1}, so the centre lands at x 10, z -1.
  box->SetSize({2.f, 4.f, 6.f});
  box->SetCenter({1.f, 0.f, 0.f});
  boxObject->transform()->SetPosition({10.f, 0.f, 0.f});
  boxObject->transform()->SetEulerAngles({0.f, 90.f, 0.f});
  box->SetEnabled(false);
  Bounds b = box->WorldBounds();
  EXPECT_NEAR(b.extents.x, 3.f, 1e-4f);  // the z side, turned onto x
  EXPECT_NEAR(b.extents.y, 2.f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1.f, 1e-4f);
  EXPECT_NEAR(b.center.x, 10.f, 1e-4f);
  EXPECT_NEAR(b.center.z, -1.f, 1e-4f);  // the offset turns with the object

  GameObject* sphereObject = GameObject::Create("Sphere");
  auto* sphere = sphereObject->AddComponent<SphereCollider>();
  sphere->SetRadius(0.5f);
  // The largest factor counts on every axis: 0.5 * 3 = 1.5, even along x and z.
  sphereObject->transform()->SetLocalScale({2.f, 3.f, 1.f});
  b = sphere->WorldBounds();
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(b.extents[axis], 1.5f, 1e-4f) << axis;

  GameObject* capsuleObject = GameObject::Create("Capsule");
  auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(4.f);
  // Lying along x, the capsule reaches half its height, 4 / 2 = 2, with the caps included, and one
  // radius to the other sides.
  capsule->SetDirection(0);
  b = capsule->WorldBounds();
  EXPECT_NEAR(b.extents.x, 2.f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
