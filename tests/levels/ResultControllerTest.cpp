/*
 * Times the result screen: each test builds a level with a chosen delay, calls Focus, lets time
 * pass and reads shownAt, which holds the frame number of each time the screen was shown.
 */
#include <vector>

#include "LevelTestRig.h"
#include "core/TimeManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace levels_test {
namespace {

class ResultControllerTest : public LevelTest {
 protected:
  void Build(float delay) {
    MakeLevel(1, "Normal", {{"Normal", "Finish", {{"_shouldMove", false}}}}, delay);
    level->Initialize();
    result->OnResultScreenShown.Subscribe([this] { shownAt.push_back(engine::Time::FrameCount()); });
  }
  std::vector<int> shownAt;
};

TEST_F(ResultControllerTest, WinScreenFollowsFocusAfterTheDelayWithoutShowingTheController) {
  Build(0.5f);
  result->Focus();
  RunSeconds(0.45);
  EXPECT_TRUE(shownAt.empty()) << "not before the delay";
  // 0.45 + 0.1 = 0.55 seconds, just past the delay of 0.5.
  RunSeconds(0.1);
  EXPECT_EQ(shownAt.size(), 1u);
  EXPECT_FALSE(result->gameObject()->ActiveSelf()) << "Focus does not activate the controller";
  RunSeconds(1.0);
  EXPECT_EQ(shownAt.size(), 1u) << "shown once";
}

TEST_F(ResultControllerTest, ZeroDelayShowsTheWinScreenOnTheNextFrame) {
  Build(0.f);
  const int focusFrame = engine::Time::FrameCount();
  result->Focus();
  EXPECT_TRUE(shownAt.empty()) << "never inside Focus";
  RunFrame();
  ASSERT_EQ(shownAt.size(), 1u);
  EXPECT_EQ(shownAt[0], focusFrame + 1);
}

TEST_F(ResultControllerTest, RepeatedFocusShowsTheScreenOnce) {
  Build(0.5f);
  result->Focus();
  RunSeconds(0.25);
  // Falls halfway through the first wait; the two seconds that follow are long enough to reveal a
  // second screen.
  result->Focus();
  RunSeconds(2.0);
  EXPECT_EQ(shownAt.size(), 1u);
}

TEST_F(ResultControllerTest, NegativeDelayIsReportedAndTreatedAsNone) {
  Build(-1.f);
  // Capturing starts after Build, so the message must come from Focus.
  engine::LogCapture log;
  result->Focus();
  EXPECT_TRUE(log.Contains("delay")) << log.Text();
  RunFrame();
  EXPECT_EQ(shownAt.size(), 1u);
}

}  // namespace
}  // namespace levels_test
