/*
 * Checks evaluation and sampling of a quadratic curve against the formula written out by hand.
 * Single points clamp t to the 0 to 1 range. Sampled lists start at t = 0.01 and step by one over
 * the amount, while the percentage decides how many samples are kept and whether the last is
 * replaced by the exact end point. Bad input gives an empty list and a warning.
 */
#include "utils/BezierUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"

namespace {

using engine::Vector3;

const Vector3 kStart(0, 0, 0);
const Vector3 kControl(4, 10, 2);
const Vector3 kEnd(8, 0, 20);

// The quadratic curve written out: (1-t)^2 p1 + 2t(1-t) p2 + t^2 p3.
Vector3 Expected(float t) {
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25, which gives (4, 5, 6) for the constants above.
  float u = 1.f - t;
  return u * u * kStart + 2.f * t * u * kControl + t * t * kEnd;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST(BezierUtils, GetPointFollowsTheQuadraticCurveAndClampsT) {
  struct Case {
    float t;
    Vector3 expected;
  };
  // The rows with t = -1 and t = 2 must give the end points themselves, not an extension of the
  // curve beyond them.
  const Case cases[] = {{0.f, kStart}, {1.f, kEnd},       {0.5f, Expected(0.5f)}, {0.2f, Expected(0.2f)},
                        {-1.f, kStart}, {2.f, kEnd},      {0.9f, Expected(0.9f)}};
  for (const Case& c : cases) ExpectNear(BezierUtils::GetPoint(kStart, kControl, kEnd, c.t), c.expected, std::to_string(c.t));
  BezierDataInfo info{kStart, kControl, kEnd, 10};
  ExpectNear(BezierUtils::GetPoint(info, 0.3f), Expected(0.3f), "info");
}

// One row of the sampling table: the input pair, then the expected list length and whether its
// last entry is the end point.
struct SampleCase {
  int amount;
  float percentage;
  int count;          // expected number of samples
  bool endSnapped;    // last sample replaced by the end point
};

TEST(BezierUtils, GetBezierPointsSamplesFromOnePercentOnward) {
  // In these rows the count is amount times percentage rounded down, but no more than amount: 10 *
  // 0.35 gives 3. The end is snapped when the next t, 0.01 + count / amount, is still below the
  // percentage: 0.31 is below 0.35 but not below 0.3.
  const SampleCase cases[] = {
      {10, 1.f, 10, false},  // t 0.01 .. 0.91; the end point is never reached
      {10, 1.1f, 10, true},  // same samples, the last one snapped onto the end
      {10, 1.02f, 10, true},
      {20, 3.f, 20, true},
      {10, 0.5f, 5, false},  // t 0.01 .. 0.41
      {10, 0.3f, 3, false},
      {10, 0.35f, 3, true},  // filled up while t (0.31) was still inside the percentage
      {4, 1.f, 4, false},
      {1, 1.f, 1, false},
      {1, 2.f, 1, true},
  };
  for (const SampleCase& c : cases) {
    std::string what = "amount " + std::to_string(c.amount) + " percentage " + std::to_string(c.percentage);
    std::vector<Vector3> points = BezierUtils::GetBezierPoints(kStart, kControl, kEnd, c.amount, c.percentage);
    // A fatal check, because the loop below indexes up to the expected count.
    ASSERT_EQ(static_cast<int>(points.size()), c.count) << what;
    for (int i = 0; i < c.count; ++i) {
      // A snapped sample no longer lies at its own t, so it is compared with the end point after
      // the loop.
      if (c.endSnapped && i == c.count - 1) continue;
      ExpectNear(points[i], Expected(0.01f + static_cast<float>(i) / static_cast<float>(c.amount)),
                 what + " sample " + std::to_string(i));
    }
    if (c.endSnapped)
      EXPECT_EQ(points.back(), kEnd) << what;
    else
      EXPECT_NE(points.back(), kEnd) << what;
  }
}

TEST(BezierUtils, TheFirstSampleIsNeverTheStartPoint) {
  std::vector<Vector3> points = BezierUtils::GetBezierPoints(kStart, kControl, kEnd, 20, 1.1f);
  ASSERT_FALSE(points.empty());
  EXPECT_NE(points.front(), kStart);
  ExpectNear(points.front(), Expected(0.01f), "first");
}

TEST(BezierUtils, TinyPercentageGivesZeroVectorsOnly) {
  // 1000 * 0.005 gives five slots, but the first t of 0.01 is already past the percentage, so no
  // slot is computed. The control point is non-zero so that a computed sample could not pass for a
  // zero vector.
  std::vector<Vector3> points = BezierUtils::GetBezierPoints(kStart, Vector3(1, 1, 1), kEnd, 1000, 0.005f);
  ASSERT_EQ(points.size(), 5u);
  for (const Vector3& p : points) EXPECT_EQ(p, Vector3(0.f));
  // 10 * 0.005 is 0.05, which rounds down to no slots, and a negative percentage gives none
  // either.
  EXPECT_TRUE(BezierUtils::GetBezierPoints(kStart, kControl, kEnd, 10, 0.005f).empty());
  EXPECT_TRUE(BezierUtils::GetBezierPoints(kStart, kControl, kEnd, 10, -1.f).empty());
}

TEST(BezierUtils, BadAmountOrPercentageWarnsAndGivesNoPoints) {
  engine::LogCapture log;
  EXPECT_TRUE(BezierUtils::GetBezierPoints(kStart, kControl, kEnd, 0, 1.f).empty());
  EXPECT_TRUE(BezierUtils::GetBezierPoints(kStart, kControl, kEnd, -5, 1.f).empty());
  EXPECT_TRUE(BezierUtils::GetBezierPoints(kStart, kControl, kEnd, 10, NAN).empty());
  // Zero, negative and NaN input must each log once.
  EXPECT_EQ(log.Count("BezierUtils.GetBezierPoints"), 3);
}

TEST(BezierUtils, InfoOverloadUsesItsOwnAmount) {
  BezierDataInfo info{kStart, kControl, kEnd, 8};
  std::vector<Vector3> whole = BezierUtils::GetBezierPoints(info, 1.1f);
  EXPECT_EQ(whole, BezierUtils::GetBezierPoints(kStart, kControl, kEnd, 8, 1.1f));
  EXPECT_EQ(whole.size(), 8u);
  EXPECT_EQ(whole.back(), kEnd);
  // Without a percentage the full eight samples come back but stop short of the end, like the
  // table rows with 1.f.
  EXPECT_EQ(BezierUtils::GetBezierPoints(info).size(), 8u);
  EXPECT_NE(BezierUtils::GetBezierPoints(info).back(), kEnd);
}

}  // namespace
