/*
 * Checks how long DebugDraw keeps the lines given to it and what it records with them. The list is
 * static, so the fixture empties it before and after each test. RunFrame, RunFrames and RunSeconds
 * move game time on, and Lines() then gives the lines still alive.
 */
#include "platform/render/DebugDraw.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../PlatformTestFixture.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

using engine::Color;
using engine::DebugDraw;
using engine::Vector3;

namespace {

class DebugDrawTest : public PlatformTestFixture {
 protected:
  void SetUp() override {
    PlatformTestFixture::SetUp();
    DebugDraw::Clear();
  }
  void TearDown() override {
    DebugDraw::Clear();
    PlatformTestFixture::TearDown();
  }
};

TEST_F(DebugDrawTest, ALineKeepsWhatItWasDrawnWith) {
  // Moves off frame 0, so that drawnFrame has to be recorded and cannot pass as a zero default.
  RunFrames(3);
  DebugDraw::DrawLine(Vector3(1, 2, 3), Vector3(4, 5, 6), Color(1, 0, 0, 1), 2.f);
  ASSERT_EQ(DebugDraw::Lines().size(), 1u);
  const DebugDraw::Line& line = DebugDraw::Lines()[0];
  EXPECT_EQ(line.from, Vector3(1, 2, 3));
  EXPECT_EQ(line.to, Vector3(4, 5, 6));
  EXPECT_EQ(line.color, Color(1, 0, 0, 1));
  EXPECT_EQ(line.duration, 2.f);
  EXPECT_EQ(line.drawnFrame, 3);
  EXPECT_DOUBLE_EQ(line.drawnAt, engine::Time::TimeAsDouble());
}

TEST_F(DebugDrawTest, AZeroDurationLineLastsForTheFrameItWasDrawnIn) {
  DebugDraw::DrawLine(Vector3(0.f), Vector3(1.f), Color::White());
  EXPECT_EQ(DebugDraw::Lines().size(), 1u);
  EXPECT_EQ(DebugDraw::Lines().size(), 1u);  // reading does not use it up
  RunFrame();
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST_F(DebugDrawTest, ALineLastsItsDurationInScaledTime) {
  engine::Time::SetTimeScale(0.5f);
  DebugDraw::DrawLine(Vector3(0.f), Vector3(1.f), Color::White(), 1.f);
  RunSeconds(1.9);  // 0.95 s of game time
  EXPECT_EQ(DebugDraw::Lines().size(), 1u);
  // 2.1 s in all is 1.05 s of game time, past the 1 s duration. Measured in unscaled time, the
  // line would have been gone at the first check.
  RunSeconds(0.2);
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST_F(DebugDrawTest, BadDurationsAreReportedAndLastOneFrame) {
  engine::LogCapture log;
  DebugDraw::DrawLine(Vector3(0.f), Vector3(1.f), Color::White(), -3.f);
  DebugDraw::DrawLine(Vector3(0.f), Vector3(1.f), Color::White(), NAN);
  EXPECT_EQ(log.Count("DebugDraw.DrawLine"), 2);
  ASSERT_EQ(DebugDraw::Lines().size(), 2u);
  // The negative duration is stored as zero; both lines then end with the frame, as a
  // zero-duration line does.
  EXPECT_EQ(DebugDraw::Lines()[0].duration, 0.f);
  RunFrame();
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST_F(DebugDrawTest, ClearDropsEverything) {
  DebugDraw::DrawLine(Vector3(0.f), Vector3(1.f), Color::White(), 100.f);
  DebugDraw::Clear();
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

}  // namespace
