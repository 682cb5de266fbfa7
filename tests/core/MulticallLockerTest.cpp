/*
 * Checks that MulticallLockerManager runs the first call for a key and drops repeats until the
 * lock time has passed. A MulticallInfo carries the key and the lock time, and a pending routine
 * later releases the key. The tests move time by running frames, so lock ends are reached without
 * waiting on a wall clock.
 */
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "core/MulticallInfo.h"
#include "core/MulticallLockerManager.h"
#include "core/MulticallLockerUtils.h"
#include "platform/runtime/Time.h"

namespace {

class MulticallLockerTest : public GameTestFixture {
 protected:
  MulticallLockerManager& Locker() { return *MulticallLockerManager::Instance(); }
  // A suppressed call leaves plays unchanged, so the counter tells which attempts got through.
  void Try(const MulticallInfo& info) {
    Locker().TryPlay(info, [this] { ++plays; });
  }
  int plays = 0;
};

TEST_F(MulticallLockerTest, RepeatWithinTheLockTimeIsSuppressedAndALaterCallRunsAgain) {
  const MulticallInfo info{"coin_pickup", 0.05f};
  // Read before the first call, so the wait below is measured from no later than the start of the
  // lock.
  const double start = engine::Time::RealtimeAsDouble();
  Try(info);
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(Locker().IsLocked("coin_pickup"));

  // One short frame moves the clock by 0.01 s, well inside the 0.05 s lock.
  Clock().SetFrameSeconds(0.01);
  RunFrame();
  Try(info);
  EXPECT_EQ(plays, 1) << "0.01 s later the key is still locked";

  // The loop below stops at 0.1 s less a tiny tolerance, as summed frame lengths may land just
  // under 0.1 and would otherwise cost an extra frame.
  Clock().SetFrameSeconds(FrameSeconds);
  while (engine::Time::RealtimeAsDouble() - start < 0.1 - 1e-9) RunFrame();
  EXPECT_FALSE(Locker().IsLocked("coin_pickup"));
  Try(info);
  EXPECT_EQ(plays, 2) << "0.1 s after the first the call goes through";
}

TEST_F(MulticallLockerTest, LockRunsOnRealTimeEvenWhenGameTimeStands) {
  // With the scale at 0 a wait on game time would never end, so a second play proves the lock
  // follows real time.
  engine::Time::SetTimeScale(0.f);
  Try({"hit", 0.05f});
  RunSeconds(0.1);
  Try({"hit", 0.05f});
  EXPECT_EQ(plays, 2);
}

TEST_F(MulticallLockerTest, EmptyKeyOrNonPositiveLockTimeNeverLocks) {
  const std::vector<MulticallInfo> unlocking = {{"", 0.05f}, {"sound", 0.f}, {"sound", -1.f}, MulticallInfo::Default()};
  for (const MulticallInfo& info : unlocking) {
    // Restarted for each entry, so 2 means that both of its calls ran.
    plays = 0;
    Try(info);
    Try(info);
    EXPECT_EQ(plays, 2) << "'" << info.Key << "' " << info.LockTime;
    EXPECT_FALSE(Locker().IsLocked(info.Key));
  }
}

TEST_F(MulticallLockerTest, KeysLockIndependentlyAndTheShortcutSharesTheManager) {
  Try({"a", 0.05f});
  Try({"b", 0.05f});
  EXPECT_EQ(plays, 2);
  bool shortcutRan = false;
  // "a" was locked through the fixture and no frame has run since, so a refusal here shows that
  // both routes use the same locks.
  MulticallLockerUtils::TryPlay({"a", 0.05f}, [&] { shortcutRan = true; });
  EXPECT_FALSE(shortcutRan);
  MulticallLockerUtils::TryPlay({"c", 0.05f}, [&] { shortcutRan = true; });
  EXPECT_TRUE(shortcutRan);
  EXPECT_TRUE(Locker().IsLocked("c"));
  MulticallLockerUtils::TryPlay({"c", 0.05f});  // no callback: still harmless
}

TEST_F(MulticallLockerTest, PresetsAndAuthoredValues) {
  EXPECT_EQ(MulticallInfo::Default().Key, "");
  EXPECT_FLOAT_EQ(MulticallInfo::Default().LockTime, 0.05f);
  EXPECT_EQ(MulticallInfo::CoinsFinishFlyIteraction().Key, "coins_finish_fly_iteraction");
  EXPECT_FLOAT_EQ(MulticallInfo::CoinsFinishFlyIteraction().LockTime, 0.05f);

  MulticallInfo authored;
  engine::LoadContext ctx;
  engine::OpsFor<MulticallInfo>().fromJson(&authored, engine::Json{{"Key", "punch"}, {"LockTime", 0.2}}, ctx);
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_EQ(authored.Key, "punch");
  EXPECT_FLOAT_EQ(authored.LockTime, 0.2f);
}

TEST_F(MulticallLockerTest, ManagerDroppedWhileLockedLeavesNoPendingUnlock) {
  Try({"a", 0.05f});
  // The single active routine is the pending unlock of "a".
  ASSERT_EQ(engine::Routines::ActiveCount(), 1u);
  SingletonRegistry::ResetAll();
  EXPECT_EQ(engine::Routines::ActiveCount(), 0u) << "the unlock of the dropped manager must not run";
  // Runs well past the 0.05 s lock, so an unlock that was still scheduled would come due here.
  RunSeconds(0.2);
}

}  // namespace
