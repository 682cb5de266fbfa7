/*
 * Checks helpers that return a copy of a quaternion with one component replaced.
 */
#include "utils/QuaternionUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Quaternion;

// The result is generally no longer a unit rotation: x 0.5 with w 1 has length sqrt(0.25 + 1). The
// argument itself stays unchanged, as the last check shows.
TEST(QuaternionUtils, SettersReplaceOneRawComponentWithoutRenormalizing) {
  const Quaternion q = engine::math::Identity();  // w 1, x y z 0
  Quaternion x = QuaternionUtils::SetX(q, 0.5f);
  Quaternion y = QuaternionUtils::SetY(q, 0.5f);
  Quaternion z = QuaternionUtils::SetZ(q, 0.5f);
  Quaternion w = QuaternionUtils::SetW(q, 0.25f);
  EXPECT_EQ(x.x, 0.5f);
  EXPECT_EQ(x.w, 1.f);
  EXPECT_EQ(y.y, 0.5f);
  EXPECT_EQ(y.x, 0.f);
  EXPECT_EQ(z.z, 0.5f);
  EXPECT_EQ(z.w, 1.f);
  EXPECT_EQ(w.w, 0.25f);
  EXPECT_EQ(w.x, 0.f);
  // Left unnormalized on purpose: the length is no longer 1.
  EXPECT_FLOAT_EQ(glm::length(x), std::sqrt(1.25f));
  EXPECT_EQ(q, engine::math::Identity());
}

}  // namespace
