/*
 * Starts flights of currency icons from a spawn point to the counter on the universal screen and
 * checks their timing, placement, pooling, input blocking and feedback. Build writes the content,
 * makes the screens and fills the pointers the tests share, so it has to run before any of them is
 * used. A test then calls PlayCurrencyAnimation, lets frames pass and looks at the icons or at
 * what the callbacks recorded. The callback for the last landing is passed before the one for the
 * first, so the two lambdas stand in reverse order of time.
 */
#include <gtest/gtest.h>

#include "ScreensTestRig.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "ui/CurrencyUiObject.h"
#include "ui/UniversalScreen.h"
#include "utils/PoolManager.h"

namespace ui_test {
namespace {

using engine::Time;
using engine::Vector3;

class CurrencyAnimationTest : public ScreensTest {
 protected:
  // Returns void because the ASSERT macros leave the enclosing function without a value. The
  // flight fields replace single settings; with the empty default a flight has ten icons.
  void Build(const engine::Json& flight = engine::Json::object()) {
    WriteCurrencyContent(flight);
    WriteBlocker();
    screens = MakeManager({}, {}, "Screens/UniversalScreen", "Screens/UiBlocker");
    universal = screens->GetUniversalScreen<UniversalScreen>();
    ASSERT_NE(universal, nullptr);
    universal->Show();
    coins = universal->FindInfo("Main")->CurrencyAnimationController.Get();
    settings = universal->FindInfo("Main")->AnimationInfo.Get();
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(settings, nullptr);
  }
  // Searches below the universal screen, where icons in flight are parented. The tests rely on a
  // landed icon dropping out of this list even though its object is kept for reuse.
  std::vector<CurrencyUiObject*> FlyingIcons() const {
    return universal->gameObject()->GetComponentsInChildren<CurrencyUiObject>(false);
  }
  // Reads the real-time clock, which goes on while the time scale is zero.
  static double Now() { return Time::RealtimeAsDouble(); }

  ScreensManager* screens = nullptr;
  UniversalScreen* universal = nullptr;
  CurrencyAnimationController* coins = nullptr;
  CurrencyAnimationSettings* settings = nullptr;
};

TEST_F(CurrencyAnimationTest, TheFirstIconLandsAfterOnePushAndTheLastAfterAllOnRealTime) {
  Build();
  RunFrame();
  // A paused game: the flight runs on real time all the same.
  Time::SetTimeScale(0.f);
  const double start = Now();
  // The value -1 marks a callback that never ran; the time difference then comes out negative and
  // the checks below fail.
  double first = -1, last = -1;
  // Each callback takes the next number, so the first to run stores 1 and the second stores 2.
  int order = 0, firstOrder = 0, lastOrder = 0;
  CurrencyAnimationSpawnInfo spawn;
  spawn.SpawnPosition = Vector3(360, 400, 0);
  universal->PlayCurrencyAnimation(
      "Main", spawn,
      [&] {
        last = Now();
        lastOrder = ++order;
      },
      [&] {
        first = Now();
        firstOrder = ++order;
      });
  // No frame has run since the call, so all ten icons must be there at once and not appear one by
  // one.
  EXPECT_EQ(FlyingIcons().size(), 10u);
  RunSeconds(2.0);
  const double frame = FrameSeconds;
  // Pushes start after 0.2 s and leave 0.05 s apart; each takes 0.5 s.
  EXPECT_NEAR(first - start, 0.2 + 0.5, 3 * frame);
  // Ten icons leave nine gaps: 0.2 + 0.45 + 0.5 = 1.15 s, well inside the 2 s run above.
  EXPECT_NEAR(last - start, 0.2 + 9 * 0.05 + 0.5, 4 * frame);
  EXPECT_EQ(firstOrder, 1);
  EXPECT_EQ(lastOrder, 2);
  // Every icon went back to its pool, and the next flight takes them from there.
  EXPECT_TRUE(FlyingIcons().empty());
  // Counted after the first flight, when the pool is filled. An equal count with ten icons flying
  // again shows that the second flight created no objects.
  const size_t objects = GameScene().ObjectCount();
  universal->PlayCurrencyAnimation("Main", spawn);
  EXPECT_EQ(FlyingIcons().size(), 10u);
  EXPECT_EQ(GameScene().ObjectCount(), objects);
}

TEST_F(CurrencyAnimationTest, IconsBurstAroundTheSpawnPointAndFlyIntoTheCounter) {
  Build({{"CurrencyObjectsCount", 3}, {"SpreadOutRadius", 100}});
  // The radius is set in canvas units while the distances below are in screen pixels, so it has to
  // be scaled.
  const float pixels = engine::RectTransform::Ensure(universal->gameObject())->PixelScale().x;
  CurrencyAnimationSpawnInfo spawn;
  spawn.SpawnPosition = Vector3(360, 400, 25);
  universal->PlayCurrencyAnimation("Main", spawn);
  std::vector<CurrencyUiObject*> icons = FlyingIcons();
  ASSERT_EQ(icons.size(), 3u);
  for (CurrencyUiObject* icon : icons) {
    EXPECT_EQ(icon->transform()->Parent(), universal->transform());
    EXPECT_EQ(icon->transform()->LocalPosition().z, 0.f);  // depth not kept
  }
  // Stops just past the 0.2 s at which the pushes start: the burst has spread, but the icons have
  // hardly begun to leave it.
  RunSeconds(0.21);
  for (CurrencyUiObject* icon : icons) {
    const engine::Vector2 at = engine::RectTransform::Ensure(icon->gameObject())->ScreenPosition();
    EXPECT_LE(glm::distance(at, engine::Vector2(360, 400)), 100 * pixels + 1e-3f);
  }
  // Half way through the push: on the way to the counter and smaller.
  engine::Transform* target = coins->TargetCurrencyPoint();
  const engine::Vector2 goal = engine::RectTransform::Ensure(target->gameObject())->ScreenPosition();
  // This makes 0.46 s in all. The first push began at 0.2 s, so it is about 0.26 s into its 0.5 s.
  RunSeconds(0.25);
  const float scale = icons[0]->transform()->LocalScale().x;
  EXPECT_GT(scale, 0.f);
  EXPECT_LT(scale, 1.f);
  const float yNow = engine::RectTransform::Ensure(icons[0]->gameObject())->ScreenPosition().y;
  // Higher than the topmost point the burst can reach, so the spread alone cannot explain this
  // position.
  EXPECT_GT(yNow, 400.f + 100 * pixels);
  EXPECT_LT(yNow, goal.y);
}

TEST_F(CurrencyAnimationTest, AnchoredSpawnsUseTheSpawnRootAndDepthIsKeptOnlyWhenAsked) {
  // One icon with no spread lands exactly on the spawn position, so it can be compared without a
  // radius.
  Build({{"CurrencyObjectsCount", 1}, {"SpreadOutRadius", 0}});
  CurrencyAnimationSpawnInfo spawn;
  spawn.SpawnPosition = Vector3(-120, 300, 40);
  spawn.IsAnchoredPosition = true;
  spawn.ShouldUseSpawnZPosition = true;
  universal->PlayCurrencyAnimation("Main", spawn);
  ASSERT_EQ(FlyingIcons().size(), 1u);
  CurrencyUiObject* icon = FlyingIcons()[0];
  EXPECT_EQ(engine::RectTransform::Ensure(icon->gameObject())->AnchoredPosition(), engine::Vector2(-120, 300));
  EXPECT_EQ(icon->transform()->LocalPosition().z, 40.f);

  // No frame has run, so the first icon is still in flight and the next call makes it two.
  spawn.IsAnchoredPosition = false;
  spawn.ShouldUseSpawnZPosition = false;
  spawn.SpawnPosition = Vector3(500, 700, 40);
  universal->PlayCurrencyAnimation("Main", spawn);
  std::vector<CurrencyUiObject*> icons = FlyingIcons();
  ASSERT_EQ(icons.size(), 2u);
  // The order of the found icons is not relied on: the new one is whichever is not the icon
  // already known.
  CurrencyUiObject* second = icons[0] == icon ? icons[1] : icons[0];
  const engine::Vector2 at = engine::RectTransform::Ensure(second->gameObject())->ScreenPosition();
  EXPECT_NEAR(at.x, 500.f, 1e-3f);
  EXPECT_NEAR(at.y, 700.f, 1e-3f);
  EXPECT_EQ(second->transform()->LocalPosition().z, 0.f);
}

TEST_F(CurrencyAnimationTest, ABlockingFlightKeepsTheBlockerUpUntilTheLastIconLands) {
  Build({{"CurrencyObjectsCount", 4}});
  PopupBase* blocker = screens->UiBlockerInstance();
  CurrencyAnimationSpawnInfo spawn;
  spawn.ShouldBlockUi = true;
  // Both flags start at the opposite of what is expected, so a callback that never runs fails the
  // test.
  bool blockerUpAtFirst = false, blockerUpAtEnd = true;
  universal->PlayCurrencyAnimation(
      "Main", spawn, [&] { blockerUpAtEnd = blocker->IsActive(); }, [&] { blockerUpAtFirst = blocker->IsActive(); });
  EXPECT_TRUE(blocker->IsActive());
  RunSeconds(2.0);
  EXPECT_TRUE(blockerUpAtFirst);
  EXPECT_FALSE(blockerUpAtEnd);
}

TEST_F(CurrencyAnimationTest, TheCounterSwellsOnceAtATimeAndTheFeedbackIsThrottled) {
  Build({{"DelayBetweenPushObjects", 0.0}});
  engine::Transform* target = coins->TargetCurrencyPoint();
  coins->BounceTargetPoint(settings);
  EXPECT_TRUE(coins->IsBouncing());
  RunSeconds(0.1);
  EXPECT_GT(target->LocalScale().x, 1.f);
  coins->BounceTargetPoint(settings);  // ignored: the swell goes on from where it is
  // The swell is now 0.22 s old. Had the second call restarted it, it would be only 0.12 s in and
  // could still be running.
  RunSeconds(0.12);
  EXPECT_FALSE(coins->IsBouncing());
  EXPECT_NEAR(target->LocalScale().x, 1.f, 1e-4f);

  // Ten single icons land on ten frames in a row; the sound and tick go at most once per 0.05 s.
  int feedback = 0;
  coins->OnCollideFeedback.Subscribe([&] { ++feedback; });
  int landed = 0;
  CurrencyAnimationSpawnInfo single;
  single.ShouldOverrideSpawnCount = true;
  single.OverridenSpawnCount = 1;
  for (int i = 0; i < 10; ++i) {
    // Each call is a flight of its own with its own completion callback, so all ten must report
    // even where the feedback is held back.
    universal->PlayCurrencyAnimation("Main", single, [&] { ++landed; });
    RunFrame();
  }
  RunSeconds(2.0);
  EXPECT_EQ(landed, 10);
  EXPECT_GE(feedback, 1);
  // At 60 frames a second ten landings span nine frames, or 0.15 s, which has room for four ticks
  // 0.05 s apart: at 0, 0.05, 0.10 and 0.15.
  EXPECT_LE(feedback, 4);
}

TEST_F(CurrencyAnimationTest, WithNothingToFlyTheCallerStillGetsItsCallbacks) {
  Build();
  engine::LogCapture log;
  int first = 0, done = 0;
  CurrencyAnimationSpawnInfo none;
  none.ShouldOverrideSpawnCount = true;
  none.OverridenSpawnCount = 0;
  none.ShouldBlockUi = true;
  // Both callbacks must run inside the call itself, as no frame passes before the checks. A caller
  // that waits for them would otherwise hang on an empty flight.
  universal->PlayCurrencyAnimation("Main", none, [&] { ++done; }, [&] { ++first; });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(done, 1);
  // The flight asked for the blocker, but with no icon to land it must not be left up.
  EXPECT_FALSE(screens->UiBlockerInstance()->IsActive());
  // A currency without a counter cannot fly either.
  universal->PlayCurrencyAnimation("Chest", CurrencyAnimationSpawnInfo{}, [&] { ++done; }, [&] { ++first; });
  EXPECT_EQ(first, 2);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(log.Contains("no counter for the currency Chest"));
}

}  // namespace
}  // namespace ui_test
