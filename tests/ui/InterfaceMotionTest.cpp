#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ScreenScenario.h"
#include "platform/runtime/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/GameScreen.h"
#include "ui/ResultLoseScreen.h"
#include "ui/ResultStarsUiController.h"
#include "ui/ResultWinScreen.h"

namespace ui_test {
namespace {

TEST(ResultStarsTest, StarsCountTheShareOfRunnersThatFinishedInThirds) {
  struct Case {
    int finished, total, stars, expected;
  } cases[] = {
      {10, 10, 3, 3}, {7, 10, 3, 3},  // more than two thirds
      {6, 9, 3, 2},   {4, 10, 3, 2},  // exactly two thirds is not more
      {3, 9, 3, 1},   {1, 10, 3, 1},  // a third or less
      {0, 12, 3, 1},  {0, 0, 3, 1},   // a win earns a star whatever was counted
      {12, 10, 3, 3},                  // more finishers than counted runners is a full score
      {9, 10, 1, 1},  {9, 10, 0, 0},  // no more stars than the screen has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.finished) + "/" + std::to_string(c.total));
    EXPECT_EQ(ResultStarsUiController::EarnedStars(c.finished, c.total, c.stars), c.expected);
  }
}

class InterfaceMotionTest : public ScreenScenario {
 protected:
  void TearDown() override {
    engine::Time::SetTimeScale(1.f);
    ScreenScenario::TearDown();
  }
  static float Alpha(engine::Component* screen) { return engine::CanvasGroup::GroupAlpha(screen->gameObject()); }
  static float Scale(engine::Component* c) { return c->transform()->LocalScale().x; }
};

// The finish slows the game down; the result screen still fades in and out at its own pace.
TEST_F(InterfaceMotionTest, ScreensFadeInAndOutOnRealTimeInSlowMotion) {
  Play();
  KillTheCrowd();
  ResultLoseScreen* lose = WaitForScreen<ResultLoseScreen>();
  ASSERT_NE(lose, nullptr);
  engine::Time::SetTimeScale(0.1f);
  RunUntilRealtime(0.08);
  EXPECT_GT(Alpha(lose), 0.f);
  EXPECT_LT(Alpha(lose), 1.f) << "half way through its fade-in";
  RunUntilRealtime(0.4);
  EXPECT_FLOAT_EQ(Alpha(lose), 1.f);
  EXPECT_NEAR(Scale(lose), 1.f, 1e-4f);

  Screens()->HideCurrentScreen();
  Frames(2);
  EXPECT_TRUE(lose->IsActive()) << "still playing its hide";
  EXPECT_LT(Alpha(lose), 1.f);
  RunUntilRealtime(0.3);
  EXPECT_FALSE(lose->IsActive());
  EXPECT_FLOAT_EQ(Alpha(lose), 1.f) << "back at rest, ready for the next show";
}

// The stars reflect the result, and pop in one after another.
TEST_F(InterfaceMotionTest, TheWinScreenLightsTheStarsTheResultEarnedAndPopsThem) {
  Play();
  Level()->FinishLevel(true);
  ResultWinScreen* win = WaitForScreen<ResultWinScreen>();
  ASSERT_NE(win, nullptr);
  auto* stars = Find<ResultStarsUiController>(win, "Stars");
  ASSERT_NE(stars, nullptr);
  // Nobody crossed the line in this forced win: one star of three.
  ASSERT_EQ(Level()->FinishedCharactersCount(), 0);
  EXPECT_EQ(stars->LitStars(), 1);
  const engine::Color left = Find<engine::Image>(win, "Stars/Left")->GetColor();
  const engine::Color right = Find<engine::Image>(win, "Stars/Right")->GetColor();
  EXPECT_NE(left, right);
  EXPECT_EQ(Find<engine::Image>(win, "Stars/Middle")->GetColor(), right);

  engine::Component* first = Find<engine::Image>(win, "Stars/Left");
  engine::Component* last = Find<engine::Image>(win, "Stars/Right");
  Frames(1);
  EXPECT_LT(Scale(first), 0.5f);
  RunUntilRealtime(0.45);
  EXPECT_GT(Scale(first), 0.9f) << "the first star has popped";
  EXPECT_LT(Scale(last), 0.5f) << "the last one has not yet";
  RunUntilRealtime(0.6);
  EXPECT_NEAR(Scale(first), 1.f, 1e-3f);
  EXPECT_NEAR(Scale(last), 1.f, 1e-3f);
}

// "+6" and its coin sit in the middle of the card together.
TEST_F(InterfaceMotionTest, TheCoinAndItsAmountAreCentredWhateverTheAmount) {
  Play();
  KillTheCrowd();
  ResultLoseScreen* lose = WaitForScreen<ResultLoseScreen>();
  ASSERT_NE(lose, nullptr);
  RunUntilRealtime(0.5);
  for (const char* amount : {"+6", "+1250"}) {
    SCOPED_TRACE(amount);
    Find<engine::Text>(lose, "Card/CoinRow/Coins")->SetText(amount);
    Frames(1);
    const engine::Rect row = Find<engine::RectTransform>(lose, "Card/CoinRow")->ScreenRect();
    const engine::Rect icon = Find<engine::RectTransform>(lose, "Card/CoinRow/CoinIcon")->ScreenRect();
    auto* text = Find<engine::Text>(lose, "Card/CoinRow/Coins");
    const engine::Rect label = text->rectTransform()->ScreenRect();
    const float drawnRight = label.xMin() + text->Layout().width * text->rectTransform()->PixelScale().x;
    EXPECT_LT(icon.xMax(), label.xMin() + 1.f) << "the coin stands left of the amount";
    EXPECT_NEAR((icon.xMin() + drawnRight) / 2.f, row.center().x, 2.f);
  }
}

// The tutorial's knob slides along its track while the hint is up.
TEST_F(InterfaceMotionTest, TheTutorialKnobSlidesAlongItsTrack) {
  SaveProgress(0, 0, 0);
  Start();
  auto* game = Screens()->GetCurrentScreen<GameScreen>();
  ASSERT_NE(game, nullptr);
  auto* knob = Find<engine::RectTransform>(game, "Start/Hand/Knob");
  auto* track = Find<engine::RectTransform>(game, "Start/Hand/Track");
  ASSERT_NE(knob, nullptr);
  ASSERT_TRUE(knob->gameObject()->ActiveInHierarchy());
  engine::Time::SetTimeScale(0.f);  // a paused game does not stop it
  std::set<int> places;
  for (int i = 0; i < 8; ++i) {
    RunUntilRealtime(0.2);
    const float x = knob->ScreenRect().center().x;
    EXPECT_GE(x, track->ScreenRect().xMin() - 1.f);
    EXPECT_LE(x, track->ScreenRect().xMax() + 1.f);
    places.insert(static_cast<int>(std::lround(x)));
  }
  EXPECT_GE(places.size(), 5u);
}

// A pressed button gives under the finger and springs back when it is let go.
TEST_F(InterfaceMotionTest, AButtonShrinksWhilePressedAndSpringsBack) {
  Play();
  KillTheCrowd();
  ResultLoseScreen* lose = WaitForScreen<ResultLoseScreen>();
  ASSERT_NE(lose, nullptr);
  RunUntilRealtime(0.5);
  engine::Component* next = lose->NextButton();
  const engine::Vector2 centre = engine::RectTransform::Ensure(next->gameObject())->ScreenRect().center();
  engine::Time::SetTimeScale(0.1f);
  finger.Press(0, centre);
  RunUntilRealtime(0.15);
  EXPECT_LT(Scale(next), 0.95f);
  // Let go off the button: no click, only the release.
  finger.MoveTo(0, {1.f, 1.f});
  Frames(1);
  finger.Release(0);
  RunUntilRealtime(0.4);
  EXPECT_NEAR(Scale(next), 1.f, 1e-3f);
  EXPECT_TRUE(lose->IsActive());
}

}  // namespace
}  // namespace ui_test
