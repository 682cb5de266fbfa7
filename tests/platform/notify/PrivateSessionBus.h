#pragma once
// A session bus of the test's own: dbus-daemon started without a shell (its address read
// from its output), and a stand-in notification service that owns
// org.freedesktop.Notifications on it and records each Notify call. Both end with the test.
#include <dbus/dbus.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

extern char** environ;

namespace notify_test {

class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    if (!IsInstalled()) return;
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Its notes on the sandbox (file limits it may not raise) are not the test's.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char name[] = "dbus-daemon", session[] = "--session", print[] = "--print-address", nofork[] = "--nofork";
    char* argv[] = {name, session, print, nofork, nullptr};
    const int spawned = ::posix_spawnp(&_pid, name, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
      _pid = -1;
      ::close(out[0]);
      return;
    }
    // The daemon prints its address as one line once it listens.
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') _address += c;
    ::close(out[0]);
  }
  ~PrivateSessionBus() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    int status = 0;
    ::waitpid(_pid, &status, 0);
  }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  static bool IsInstalled() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
      if (!folder.empty() && ::access((std::filesystem::path(folder) / "dbus-daemon").c_str(), X_OK) == 0) return true;
    return false;
  }
  // Empty when the daemon could not be started.
  const std::string& Address() const { return _address; }

 private:
  pid_t _pid = -1;
  std::string _address;
};

struct ReceivedNotification {
  std::string appName, summary, body;
  dbus_int32_t timeout = 0;
};

class NotificationsService {
 public:
  explicit NotificationsService(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    _connection = dbus_connection_open_private(address.c_str(), &error);
    if (_connection && dbus_bus_register(_connection, &error)) {
      dbus_connection_set_exit_on_disconnect(_connection, FALSE);
      const int owned =
          dbus_bus_request_name(_connection, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
      _owns = owned == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
    }
    dbus_error_free(&error);
  }
  ~NotificationsService() {
    if (!_connection) return;
    dbus_connection_close(_connection);
    dbus_connection_unref(_connection);
  }
  NotificationsService(const NotificationsService&) = delete;
  NotificationsService& operator=(const NotificationsService&) = delete;

  bool OwnsTheName() const { return _owns; }

  // The next Notify call, read from the bus for at most two seconds of real time.
  std::optional<ReceivedNotification> NextNotify() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (_connection && std::chrono::steady_clock::now() < deadline) {
      dbus_connection_read_write(_connection, 100);
      while (DBusMessage* message = dbus_connection_pop_message(_connection)) {
        std::optional<ReceivedNotification> found;
        if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) found = Read(message);
        dbus_message_unref(message);
        if (found) return found;
      }
    }
    return std::nullopt;
  }

 private:
  static std::optional<ReceivedNotification> Read(DBusMessage* message) {
    if (std::string(dbus_message_get_signature(message)) != "susssasa{sv}i") return std::nullopt;
    DBusMessageIter args;
    dbus_message_iter_init(message, &args);
    ReceivedNotification received;
    auto text = [&args] {
      const char* value = "";
      dbus_message_iter_get_basic(&args, &value);
      dbus_message_iter_next(&args);
      return std::string(value);
    };
    received.appName = text();
    dbus_message_iter_next(&args);  // replaces_id
    text();                         // icon
    received.summary = text();
    received.body = text();
    dbus_message_iter_next(&args);  // actions
    dbus_message_iter_next(&args);  // hints
    dbus_message_iter_get_basic(&args, &received.timeout);
    return received;
  }

  DBusConnection* _connection = nullptr;
  bool _owns = false;
};

}  // namespace notify_test
