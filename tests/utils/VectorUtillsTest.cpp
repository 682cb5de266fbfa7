/*
 * Checks vector helpers of two kinds. The pure functions take vectors and return a new value, so
 * they run as plain tests, while the setters that change a Transform need the game fixture and a
 * real hierarchy. Those setters work on local values, which is why their child hangs under a
 * parent that is itself moved and turned. Bad input, such as a zero to invert or a null transform,
 * is reported in the log and does not stop the caller.
 */
#include "utils/VectorUtills.h"

#include <gtest/gtest.h>

#include <string>

#include "../GameTestFixture.h"
#include "platform/runtime/Log.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(VectorUtills, ToVector3AddsAZeroDepth) {
  EXPECT_EQ(VectorUtills::ToVector3(Vector2(1.5f, -2.f)), Vector3(1.5f, -2.f, 0.f));
}

TEST(VectorUtills, SettersReplaceOneComponentOfACopy) {
  const Vector3 v3(1, 2, 3);
  const Vector2 v2(1, 2);
  EXPECT_EQ(VectorUtills::SetX(v3, 9), Vector3(9, 2, 3));
  EXPECT_EQ(VectorUtills::SetY(v3, 9), Vector3(1, 9, 3));
  EXPECT_EQ(VectorUtills::SetZ(v3, 9), Vector3(1, 2, 9));
  EXPECT_EQ(VectorUtills::SetX(v2, 9), Vector2(9, 2));
  EXPECT_EQ(VectorUtills::SetY(v2, 9), Vector2(1, 9));
  EXPECT_EQ(v3, Vector3(1, 2, 3));
}

TEST(VectorUtills, IsEqualsNeedsEveryFlaggedDifferenceStrictlyBelowTheAccuracy) {
  struct Case {
    Vector3 a, b;
    VectorAxis axis;
    float accuracy;
    bool expected;
  };
  // The first row has a difference exactly equal to the accuracy, which must fail because the
  // comparison is strict. The third has a difference of -0.02, which would pass against 0.01 if
  // its sign were not dropped. In the fourth, y differs by 5 but is not flagged, so it does not
  // count.
  const Case cases[] = {
      {{0, 0, 0}, {0.01f, 0, 0}, VectorAxis::All, 0.01f, false},
      {{0, 0, 0}, {0.009f, 0, 0}, VectorAxis::All, 0.01f, true},
      {{0, 0, 0}, {0, 0, -0.02f}, VectorAxis::All, 0.01f, false},
      {{0, 0, 0}, {0, 5, 0}, VectorAxis::X | VectorAxis::Z, 0.01f, true},
      {{0, 0, 0}, {0, 5, 0}, VectorAxis::Y, 0.01f, false},
      {{1, 1, 1}, {1.4f, 1, 1.4f}, VectorAxis::All, 0.5f, true},
      {{1, 1, 1}, {1.6f, 1, 1}, VectorAxis::Z, 0.5f, true},
      {{1, 1, 1}, {1.6f, 1, 1}, VectorAxis::X, 0.5f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VectorUtills::IsEquals(c.a, c.b, c.axis, c.accuracy), c.expected)
        << engine::math::ToString(c.a) << " vs " << engine::math::ToString(c.b) << " axis "
        << static_cast<int>(c.axis);
  // With the defaults a y difference of 0.01 fails and 0.005 passes, so the default axes include Y
  // and the default accuracy lies above 0.005 and no higher than 0.01.
  EXPECT_FALSE(VectorUtills::IsEquals(Vector3(0, 0, 0), Vector3(0, 0.01f, 0)));
  EXPECT_TRUE(VectorUtills::IsEquals(Vector3(0, 0, 0), Vector3(0, 0.005f, 0)));
  // Here the third argument is the accuracy, with no axis given.
  EXPECT_TRUE(VectorUtills::IsEquals(Vector3(0, 0, 0), Vector3(0, 0.05f, 0), 0.1f));
}

TEST(VectorUtills, InvertTakesTheReciprocalOfEachComponent) {
  Vector3 inverted = VectorUtills::Invert(Vector3(2, 4, -0.5f));
  EXPECT_FLOAT_EQ(inverted.x, 0.5f);
  EXPECT_FLOAT_EQ(inverted.y, 0.25f);
  EXPECT_FLOAT_EQ(inverted.z, -2.f);
}

TEST(VectorUtills, InvertOfAZeroComponentWarnsAndGivesZero) {
  engine::LogCapture log;
  EXPECT_EQ(VectorUtills::Invert(Vector3(0, 2, 0)), Vector3(0, 0.5f, 0));
  // One warning for each zero component, x and z. The y component still gives 1 / 2 = 0.5.
  EXPECT_EQ(log.Count("VectorUtills.Invert"), 2);
}

TEST(VectorUtills, CorrectAxisZeroesTheUnflaggedComponents) {
  struct Case {
    VectorAxis axis;
    Vector3 expected;
  };
  // The last row has no flags set, so nothing is kept and the result is the zero vector.
  const Case cases[] = {
      {VectorAxis::All, {1, 2, 3}},
      {VectorAxis::X, {1, 0, 0}},
      {VectorAxis::Y | VectorAxis::Z, {0, 2, 3}},
      {VectorAxis::X | VectorAxis::Z, {1, 0, 3}},
      {static_cast<VectorAxis>(0), {0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VectorUtills::CorrectAxis(Vector3(1, 2, 3), c.axis), c.expected) << static_cast<int>(c.axis);
}

class VectorUtillsTransformTest : public GameTestFixture {
 protected:
  // A child under a moved and turned parent, so local and world values differ.
  engine::Transform* Child() {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(10, 20, 30));
    parent->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition(Vector3(1, 2, 3));
    child->transform()->SetLocalEulerAngles(Vector3(10, 20, 30));
    return child->transform();
  }
  static void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    // The components are compared one by one, so a failure shows which axis is off, and the label
    // tells which setter was under test.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
  }
};

TEST_F(VectorUtillsTransformTest, PositionSettersReplaceOneLocalComponent) {
  struct Case {
    const char* name;
    // A plain function pointer, so one loop can drive all three setters; each has to keep this
    // exact signature.
    void (*set)(engine::Transform*, float);
    Vector3 expected;
  };
  const Case cases[] = {
      {"SetXPosition", &VectorUtills::SetXPosition, {-4, 2, 3}},
      {"SetYPosition", &VectorUtills::SetYPosition, {1, -4, 3}},
      {"SetZPosition", &VectorUtills::SetZPosition, {1, 2, -4}},
  };
  for (const Case& c : cases) {
    // A fresh hierarchy for each row, so every setter starts from (1, 2, 3) and no earlier change
    // carries over.
    engine::Transform* t = Child();
    c.set(t, -4.f);
    ExpectNear(t->LocalPosition(), c.expected, c.name);
  }
}

TEST_F(VectorUtillsTransformTest, RotationSettersReplaceOneLocalEulerAngle) {
  struct Case {
    const char* name;
    void (*set)(engine::Transform*, float);
    Vector3 expected;
  };
  // The angles all stay well below 90 degrees, where a rotation reads back as the same three Euler
  // angles. Larger ones could come back as a different but equivalent set and fail the comparison.
  const Case cases[] = {
      {"SetXRotation", &VectorUtills::SetXRotation, {45, 20, 30}},
      {"SetYRotation", &VectorUtills::SetYRotation, {10, 45, 30}},
      {"SetZRotation", &VectorUtills::SetZRotation, {10, 20, 45}},
  };
  for (const Case& c : cases) {
    engine::Transform* t = Child();
    c.set(t, 45.f);
    ExpectNear(t->LocalEulerAngles(), c.expected, c.name);
    ExpectNear(t->LocalPosition(), Vector3(1, 2, 3), std::string(c.name) + " keeps the position");
  }
}

TEST_F(VectorUtillsTransformTest, AMissingTransformIsReported) {
  engine::LogCapture log;
  VectorUtills::SetXPosition(nullptr, 1.f);
  VectorUtills::SetZRotation(nullptr, 1.f);
  // The message carries the setter's own name, so the two calls can be told apart in one capture.
  EXPECT_TRUE(log.Contains("VectorUtills.SetXPosition: no transform"));
  EXPECT_TRUE(log.Contains("VectorUtills.SetZRotation: no transform"));
}

}  // namespace
