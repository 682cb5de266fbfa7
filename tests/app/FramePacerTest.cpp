#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

TEST(FramePacerTest, FramesAreDueOnePeriodApartAndALateOneStartsTheCountAgain) {
  FramePacer pacer(50);  // 20 ms
  // The first frame ends at 1.000 s after 4 ms of work: the next is due at 1.020.
  EXPECT_NEAR(pacer.Wait(1.000), 0.020, 1e-9);
  // The sleep overslept by 2 ms and the frame took 5: the next is still due at 1.040.
  EXPECT_NEAR(pacer.Wait(1.027), 0.013, 1e-9);
  // A frame that ends after its successor was due goes on at once, and the one after it is
  // a whole period later rather than hurried.
  EXPECT_NEAR(pacer.Wait(1.100), 0.0, 1e-9);
  EXPECT_NEAR(pacer.Wait(1.105), 0.015, 1e-9);
}

TEST(FramePacerTest, ALongRunHoldsTheRateWithoutDrift) {
  FramePacer pacer(30);
  double now = 0;
  int frames = 0;
  // Each frame's work takes 5 ms and every sleep wakes 1.5 ms late.
  while (now < 10.0) {
    now += 0.005;
    now += pacer.Wait(now) + 0.0015;
    ++frames;
  }
  EXPECT_NEAR(frames, 300, 1);
}

}  // namespace
