#pragma once
// Pop-up notifications on a desktop, through the session's notification service
// (org.freedesktop.Notifications over D-Bus). The bus is reached only at an address the
// environment names (DBUS_SESSION_BUS_ADDRESS) or the caller gives: nothing is started to
// find one. A notification is sent without waiting for the service's answer, so a slow or
// missing service never holds up a frame.
#include <string>

struct DBusConnection;

namespace engine {

class DesktopNotifier {
 public:
  // appName: the name the desktop shows the notifications under. busAddress: a D-Bus
  // address; empty means the session bus the environment names.
  explicit DesktopNotifier(std::string appName, std::string busAddress = {});
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // Sends one notification; false when there is no bus to send it on (said once in the log).
  bool Notify(const std::string& summary, const std::string& body);
  bool IsConnected() const { return _connection != nullptr; }

 private:
  bool Connect();

  std::string _appName;
  std::string _busAddress;
  DBusConnection* _connection = nullptr;
  bool _unreachableReported = false;
};

}  // namespace engine
