/*
 * Drives reminders by a device clock set by hand, from the repeat count of a single reminder up to
 * the schedule of a started game. The desktop registrar shows nothing by itself: a test registers
 * a reminder, takes the focus away, advances the clock and calls Tick, which compares due times
 * with that clock. The clock is shared by the whole process, so the registrar tests put it back at
 * their end. The last test starts the game and reads the mock registrar's list, which changes when
 * the daily reward is claimed.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../obstacles/TriggerTestRig.h"
#include "../ui/ScreenScenario.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/LocalCalendar.h"
#include "retention/DailyRewardManager.h"
#include "retention/DesktopNotificationRegistrar.h"
#include "../platform/notify/PrivateSessionBus.h"
#include "retention/MockNotificationRegistrar.h"
#include "retention/NotificationManager.h"

namespace {

using namespace std::chrono_literals;
using obstacles_test::LogLines;

// A count below one is raised to one: 0 and -3 both give 1, while 4 is kept.
TEST(NotificationTimeInfoTest, ShowsAtLeastOnce) {
  EXPECT_EQ(NotificationTimeInfo({}, 0).TimesToShowCount, 1);
  EXPECT_EQ(NotificationTimeInfo({}, -3).TimesToShowCount, 1);
  EXPECT_EQ(NotificationTimeInfo({}, 4).TimesToShowCount, 4);
}

TEST(DesktopNotificationRegistrarTest, DueRemindersShowOnlyInTheBackgroundAndRepeat) {
  const auto start = *engine::LocalCalendar::ParseLocal("2026-12-25T10:00:00");
  engine::DeviceClock::Set(start);
  DesktopNotificationRegistrar registrar;
  std::vector<std::string> received;
  registrar.RuntimePushDetected.Subscribe([&](const std::string& category, const std::string&) { received.push_back(category); });
  NotificationInfo info;
  info.CategoryIdentifier = "daily_reward";
  info.Title = "Ready";
  // Due at 11:00 on the 25th and, as the second of two showings, 24 hours after that.
  registrar.RegisterNotification(info, NotificationTimeInfo(start + 1h, 2, 24h));
  registrar.Tick();
  engine::DeviceClock::Advance(2h);
  // It is 12:00, an hour past the due time. With the focus still on the game the reminder is held
  // back but not used up, so it can show once the focus is lost.
  registrar.Tick();
  EXPECT_TRUE(received.empty()) << "the player is looking at the game";
  registrar.OnApplicationFocused(false);
  {
    LogLines logged;
    registrar.Tick();
    EXPECT_TRUE(logged.Has("reminder: Ready"));
  }
  // The clock has not moved since the last showing, so this tick must add nothing; the second
  // showing is a day away.
  registrar.Tick();
  EXPECT_EQ(received.size(), 1u);
  engine::DeviceClock::Advance(24h);
  registrar.Tick();
  EXPECT_EQ(received.size(), 2u);
  // Both showings are spent, so the entry leaves the list.
  EXPECT_TRUE(registrar.scheduled.empty());
  engine::DeviceClock::Reset();
}

TEST(DesktopNotificationRegistrarTest, ADueReminderIsShownThroughTheDesktopsNotificationService) {
  if (!notify_test::PrivateSessionBus::IsInstalled())
    GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
  // A bus of the test's own keeps the reminder off the desktop of whoever runs the tests.
  notify_test::PrivateSessionBus bus;
  ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
  notify_test::NotificationsService service(bus.Address());
  // The service must hold its name on the bus before the registrar sends, or there would be nobody
  // to receive the reminder.
  ASSERT_TRUE(service.OwnsTheName());

  const auto start = *engine::LocalCalendar::ParseLocal("2026-12-25T10:00:00");
  engine::DeviceClock::Set(start);
  DesktopNotificationRegistrar registrar(std::make_unique<engine::DesktopNotifier>("crowdrun", bus.Address()));
  NotificationInfo info;
  info.CategoryIdentifier = "daily_reward";
  info.Title = "Your reward is ready";
  info.Body = "Day 2: 100 coins";
  registrar.RegisterNotification(info, NotificationTimeInfo(start + 1h, 1, 24h));
  registrar.OnApplicationFocused(false);
  LogLines logged;
  registrar.Tick();
  EXPECT_EQ(registrar.ShownCount(), 0) << "not due yet";
  // Exactly 11:00: a reminder is due at its fire time itself, not only after it.
  engine::DeviceClock::Advance(1h);
  registrar.Tick();
  std::optional<notify_test::ReceivedNotification> shown = service.NextNotify();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->appName, "crowdrun");
  EXPECT_EQ(shown->summary, "Your reward is ready");
  EXPECT_EQ(shown->body, "Day 2: 100 coins");
  // Two more days pass, yet a count of one outweighs the 24-hour interval.
  engine::DeviceClock::Advance(48h);
  registrar.Tick();
  EXPECT_EQ(registrar.ShownCount(), 1) << "shown once";
  engine::DeviceClock::Reset();
}

// The shipped game on a fixed date, with the stand-in registrar.
class NotificationManagerTest : public ui_test::ScreenScenario {};

TEST_F(NotificationManagerTest, TheNextDailyRewardIsRemindedOfOnce) {
  options.now = engine::LocalCalendar::ParseLocal("2026-12-25T08:00:00");
  Start();
  NotificationManager* manager = NotificationManager::I();
  ASSERT_NE(manager, nullptr);
  auto* registrar = dynamic_cast<MockNotificationRegistrar*>(manager->Registrar());
  ASSERT_NE(registrar, nullptr);
  // Today's reward waits: reminded of this morning at ten.
  ASSERT_EQ(registrar->scheduled.size(), 1u);
  EXPECT_EQ(registrar->scheduled[0].time.FireDate, *engine::LocalCalendar::ParseLocal("2026-12-25T10:00:00"));
  EXPECT_FALSE(registrar->scheduled[0].info.Title.empty());
  // Claiming replaces the waiting reminder rather than adding one: the list stays at one entry
  // while its date moves from the 25th to the 26th.
  DailyRewardManager::Instance()->RewardClaimed();
  // Claimed: one reminder, for tomorrow.
  ASSERT_EQ(registrar->scheduled.size(), 1u);
  EXPECT_EQ(registrar->scheduled[0].time.FireDate, *engine::LocalCalendar::ParseLocal("2026-12-26T10:00:00"));

  LogLines logged;
  // An unknown category gives an empty info and a log line, so callers can tell by the empty
  // identifier.
  EXPECT_TRUE(manager->DataProvider().GetNotificationInfo("no_such").CategoryIdentifier.empty());
  EXPECT_TRUE(logged.Has("Trying to find category: no_such that doesn't exist in config"));
}

}  // namespace
