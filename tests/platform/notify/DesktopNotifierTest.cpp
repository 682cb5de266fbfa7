/*
 * Sends notifications over a private session bus to a recording service and compares what arrives
 * with what was sent. The order matters: the bus must be up before the service can claim its name,
 * and the service must own the name before the notifier sends. A second test points the notifier
 * at a missing bus.
 */
#include <gtest/gtest.h>

#include "PrivateSessionBus.h"
#include "platform/notify/DesktopNotifier.h"
#include "platform/runtime/Log.h"

namespace {

using notify_test::NotificationsService;
using notify_test::PrivateSessionBus;

TEST(DesktopNotifierTest, ANotificationReachesTheSessionsNotificationServiceWithItsTexts) {
  if (!PrivateSessionBus::IsInstalled()) GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
  PrivateSessionBus bus;
  ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
  NotificationsService service(bus.Address());
  ASSERT_TRUE(service.OwnsTheName());

  engine::DesktopNotifier notifier("crowdrun", bus.Address());
  // Body and expectedBody differ only in the third case, where the single byte 0xFF arrives as one
  // question mark; valid Cyrillic must pass unchanged.
  struct Case {
    std::string summary, body, expectedBody;
  };
  // Text that is not UTF-8 would make libdbus refuse the message: it is sent cleaned.
  for (const Case& c : {Case{"Your daily reward is ready", "Come back and claim 100 coins", "Come back and claim 100 coins"},
                        Case{"Награда ждёт", "Заберите её", "Заберите её"}, Case{"Coins", "bad \xff byte", "bad ? byte"}}) {
    SCOPED_TRACE(c.summary);
    ASSERT_TRUE(notifier.Notify(c.summary, c.body));
    std::optional<notify_test::ReceivedNotification> received = service.NextNotify();
    ASSERT_TRUE(received.has_value()) << "no Notify call reached the service";
    EXPECT_EQ(received->appName, "crowdrun");
    EXPECT_EQ(received->summary, c.summary);
    EXPECT_EQ(received->body, c.expectedBody);
    EXPECT_EQ(received->timeout, -1) << "the service's own display time";
  }
}

TEST(DesktopNotifierTest, WithoutABusNothingIsSentAndTheReasonIsLoggedOnce) {
  // Capturing starts before the notifier is built, so a message logged during construction would
  // count too. Two failed sends must still leave one line.
  engine::LogCapture log;
  engine::DesktopNotifier notifier("crowdrun", "unix:path=/nonexistent/crowdrun-test-bus");
  EXPECT_FALSE(notifier.Notify("a", "b"));
  EXPECT_FALSE(notifier.Notify("a", "b"));
  EXPECT_FALSE(notifier.IsConnected());
  EXPECT_EQ(log.Count("Desktop notifications are off"), 1) << log.Text();
}

}  // namespace
