// The boxing finish with broken content: no boss to fight, no balance to tune the boss with,
// a balance asset with gaps. Each says so once, naming where, and the level still ends.
#include <string>

#include "../levels/LevelTestRig.h"
#include "finish/FinishBoxingController.h"
#include "levels/BossBalanceSettings.h"
#include "levels/LevelBalanceController.h"
#include "platform/runtime/Log.h"

namespace levels_test {
namespace {

class FinishBoxingControllerTest : public LevelTest {
 protected:
  // Stops short of level->Initialize, so that a test can open its log capture first and catch what
  // start-up reports.
  void Build(int membersCount) {
    MakeLevel<FinishBoxingController>(membersCount, "Normal",
                                      {{"Normal", "Boxing", {{"_shouldMove", false}, {"_plainWinDelay", 0.5f}}}});
    auto* balance = CreateWith<LevelBalanceController>("Balance");
    // Only _level is authored on the balance. Its _bossBalance stays unset, and that is the second
    // gap the test expects to see reported.
    Expect(ApplyFields(balance, {{"_level", "Level"}}));
    Expect(ApplyFields(level, {{"_balanceController", "Balance"}}));
    balance->transform()->SetParent(level->transform());
  }
};

TEST_F(FinishBoxingControllerTest, WithoutABossTheLevelIsWonAsAPlainFinishAndTheMultiplierStaysOne) {
  Build(3);
  engine::LogCapture log;
  level->Initialize();
  RunFrame();
  EXPECT_EQ(log.Count("has no _enemyCharacter"), 1) << log.Text();
  EXPECT_TRUE(log.Contains("ends as a plain finish"));
  EXPECT_EQ(log.Count("_bossBalance"), 1) << "the balance has no boss settings either: " << log.Text();
  // One runner is reported out of three, which is enough to bring the finish about.
  DuringNextFrame([&] { level->FinishCharacter(members[0].character); });
  // Twice the authored _plainWinDelay of 0.5 s, so the win has room to arrive.
  RunSeconds(1.0);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_TRUE(finished[0].first) << "a win, as the plain finish pays";
  EXPECT_FLOAT_EQ(multipliers[0], 1.f);
  EXPECT_EQ(static_cast<FinishBoxingController*>(finishes[0])->CurrentState(), FinishBoxingController::FinishState::None);
}

TEST(BossBalanceSettingsGapsTest, MissingStartValuesAreReportedOnceWithTheFileAndTheDefaultsPlay) {
  BossBalanceSettings balance;
  balance.SetName("BossBalance");
  engine::LoadContext ctx;
  // Holds one gap of either kind: _startHealth is absent, and _startDamage is present but out of
  // range at -2.
  const engine::Json fields = {{"_healthDelta", 10}, {"_startDamage", -2}};
  engine::reflection::ReadObject([&](engine::Visitor& v) { balance.Reflect(v); }, fields, ctx);
  ASSERT_TRUE(ctx.errors.empty());
  engine::LogCapture log;
  balance.OnLoaded();
  // Counting line breaks shows that both gaps share a single message, where one message per gap
  // would give 2.
  EXPECT_EQ(log.Count("\n"), 1) << "one line: " << log.Text();
  EXPECT_TRUE(log.Contains("BossBalance.asset")) << log.Text();
  EXPECT_TRUE(log.Contains("_startHealth is missing")) << log.Text();
  EXPECT_TRUE(log.Contains("_startDamage is not above 0")) << log.Text();
  // The two results mix sources. The health of 120 includes the authored _healthDelta of 10 on top
  // of a built-in start, while the damage of 10 shows that the authored -2 was dropped for the
  // default.
  const BossLevelInfo info = balance.GetInfo(2);
  EXPECT_FLOAT_EQ(info.StartHealth, 120.f) << "the default start and the authored growth";
  EXPECT_FLOAT_EQ(info.Damage, 10.f);
}

}  // namespace
}  // namespace levels_test
