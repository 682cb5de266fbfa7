/*
 * Tests a curve description whose three control points are scene objects, and the debug drawing
 * built on it. The fixture places the points under a ramp and fills the curve by reflection,
 * resolving each path to an object. Tests then take a snapshot of world positions and compare it
 * with the live curve, or inspect the list of debug lines. That list is shared by all drawing
 * calls, so it is cleared before and after each test.
 */
#include "utils/BezierData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "platform/render/DebugDraw.h"
#include "platform/runtime/Log.h"
#include "utils/BezierUtils.h"

using engine::Color;
using engine::DebugDraw;
using engine::GameObject;
using engine::Vector3;

namespace {

const Color kGreen(0, 1, 0, 1);
const Color kCyan(0, 1, 1, 1);
const Color kRed(1, 0, 0, 1);

class BezierDataTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    DebugDraw::Clear();
    // A jump ramp: the points are children of a ramp placed along the track.
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform()->SetPosition(Vector3(0, 0, 50));
    // World position is ramp plus local offset, as no rotation or scale is set: Top is (0, 6, 5) +
    // (0, 0, 50) = (0, 6, 55).
    const Vector3 local[] = {{0, 0, 0}, {0, 6, 5}, {0, 0, 10}};
    const char* names[] = {"Start", "Top", "Land"};
    for (int i = 0; i < 3; ++i) {
      GameObject* point = GameObject::Create(names[i]);
      point->transform()->SetParent(ramp->transform(), false);
      point->transform()->SetLocalPosition(local[i]);
    }
    engine::LoadContext ctx;
    ctx.resolvePath = [](const std::string& path) -> engine::Object* {
      // Dropping the five characters of "Ramp/" leaves the child's name for the lookup, so paths
      // passed here must start with that prefix.
      engine::Transform* found = GameObject::Find("Ramp")->transform()->Find(path.substr(5));
      return found ? found->gameObject() : nullptr;
    };
    engine::reflection::ReadObject(
        [&](engine::Visitor& v) { _curve.Reflect(v); },
        engine::Json{{"Point1", "Ramp/Start"}, {"Point2", "Ramp/Top"}, {"Point3", "Ramp/Land"}, {"Amount", 4}}, ctx);
    EXPECT_TRUE(ctx.errors.empty());
  }
  void TearDown() override {
    DebugDraw::Clear();
    GameTestFixture::TearDown();
  }

  BezierData _curve;
};

TEST_F(BezierDataTest, InfoReadsThePointsWorldPositionsAsTheyAreNow) {
  BezierDataInfo info = _curve.Info();
  EXPECT_EQ(info.Point1, Vector3(0, 0, 50));
  EXPECT_EQ(info.Point2, Vector3(0, 6, 55));
  EXPECT_EQ(info.Point3, Vector3(0, 0, 60));
  EXPECT_EQ(info.Amount, 4);

  // Moving only the parent must show in the next snapshot: Land becomes (3, 0, 0) + (0, 0, 10).
  // The info taken earlier is not used again.
  GameObject::Find("Ramp")->transform()->SetPosition(Vector3(3, 0, 0));
  EXPECT_EQ(_curve.Info().Point3, Vector3(3, 0, 10));
}

TEST_F(BezierDataTest, CurveOperationsUseTheLiveInfo) {
  const BezierDataInfo info = _curve.Info();
  EXPECT_EQ(BezierUtils::GetPoint(_curve, 0.3f), BezierUtils::GetPoint(info, 0.3f));
  EXPECT_EQ(BezierUtils::GetBezierPoints(_curve, 0.5f), BezierUtils::GetBezierPoints(info, 0.5f));
  // Four samples are taken, and a percentage above 1 makes the last one land exactly on the third
  // point.
  const std::vector<Vector3> whole = BezierUtils::GetPoints(_curve, 1.1f);
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_EQ(whole.back(), Vector3(0, 0, 60));
}

TEST_F(BezierDataTest, AMissingPointReadsAsTheOriginAndIsReported) {
  // Working on a copy leaves the fixture's own curve with all its points.
  BezierData partial = _curve;
  partial.Point2 = nullptr;
  engine::LogCapture log;
  EXPECT_EQ(partial.Info().Point2, Vector3(0.f));
  EXPECT_TRUE(log.Contains("Point2 is not set"));
}

TEST_F(BezierDataTest, DebugLinesOutlineTheCurveForTheirDuration) {
  BezierUtils::DrawDebugLines(_curve, 2.f);
  const auto& lines = DebugDraw::Lines();
  // Two lines for the control polygon come first, then one red line for each of the four samples.
  ASSERT_EQ(lines.size(), 2u + 4u);
  EXPECT_EQ(lines[0].from, Vector3(0, 0, 50));
  EXPECT_EQ(lines[0].to, Vector3(0, 6, 55));
  EXPECT_EQ(lines[0].color, kGreen);
  EXPECT_EQ(lines[1].from, Vector3(0, 6, 55));
  EXPECT_EQ(lines[1].to, Vector3(0, 0, 60));
  EXPECT_EQ(lines[1].color, kCyan);
  const BezierDataInfo info = _curve.Info();
  // Sample i uses t = (i + 0.5) / 4, the middle of its quarter. Its line joins the point at t on
  // the first leg to the point at the same t on the second, which is tangent to the quadratic
  // curve there.
  const float ts[] = {0.125f, 0.375f, 0.625f, 0.875f};
  for (int i = 0; i < 4; ++i) {
    const auto& line = lines[2 + i];
    EXPECT_EQ(line.color, kRed) << i;
    EXPECT_EQ(line.duration, 2.f) << i;
    EXPECT_LT(engine::math::Distance(line.from, engine::math::Lerp(info.Point1, info.Point2, ts[i])), 1e-4f) << i;
    EXPECT_LT(engine::math::Distance(line.to, engine::math::Lerp(info.Point2, info.Point3, ts[i])), 1e-4f) << i;
  }

  // 1.5 s is inside the 2 s duration and 2.5 s is past it, so the lines are checked on both sides
  // of their expiry.
  RunSeconds(1.5);
  EXPECT_EQ(DebugDraw::Lines().size(), 6u);
  RunSeconds(1.0);
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST_F(BezierDataTest, DebugLinesLastTenSecondsUnlessToldAndGizmosOneFrame) {
  BezierUtils::DrawDebugLines(_curve.Info());
  for (const auto& line : DebugDraw::Lines()) EXPECT_EQ(line.duration, 10.f);
  // Without this the ten-second lines would still be in the list and spoil the count of six below.
  DebugDraw::Clear();

  BezierUtils::DrawGizmos(_curve);
  EXPECT_EQ(DebugDraw::Lines().size(), 6u);
  RunFrame();
  EXPECT_TRUE(DebugDraw::Lines().empty());

  BezierUtils::DrawGizmosForInfo(_curve.Info());
  EXPECT_EQ(DebugDraw::Lines().size(), 6u);
}

TEST_F(BezierDataTest, WithoutSamplesOnlyThePolygonIsDrawn) {
  engine::LogCapture log;
  // With an amount of 0 the two polygon legs are still drawn, and the log gets a warning instead
  // of tangent lines.
  BezierUtils::DrawDebugLines(Vector3(0.f), Vector3(1.f), Vector3(2.f), 0);
  EXPECT_EQ(DebugDraw::Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("sample amount"));
}

}  // namespace
