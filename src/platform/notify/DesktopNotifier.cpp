/*
 * Sends desktop notifications over a private D-Bus connection that is opened on first use and kept
 * for later calls. Notify() first discards a connection that has dropped, then lets Connect() open
 * and register a new one if needed, and finally builds the message and sends it without asking for
 * a reply. After a failed connection the pointer stays null, so the next notification tries again,
 * while a flag keeps the log to one warning until an established connection is lost.
 */
#include "platform/notify/DesktopNotifier.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/runtime/Log.h"

namespace engine {

namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* Path = "/org/freedesktop/Notifications";
constexpr const char* Interface = "org.freedesktop.Notifications";
// The service's own default display time.
constexpr dbus_int32_t DefaultTimeout = -1;

// Text for D-Bus must be valid UTF-8, or libdbus refuses the whole message.
std::string ValidUtf8(const std::string& text) {
  if (dbus_validate_utf8(text.c_str(), nullptr)) return text;
  std::string clean;
  for (unsigned char c : text) clean += c < 0x80 ? static_cast<char>(c) : '?';
  return clean;
}

}  // namespace

DesktopNotifier::DesktopNotifier(std::string appName, std::string busAddress)
    : _appName(std::move(appName)), _busAddress(std::move(busAddress)) {
  // Sets up libdbus's own locking before this class opens a connection.
  dbus_threads_init_default();
}

DesktopNotifier::~DesktopNotifier() {
  if (!_connection) return;
  // A private connection belongs to its opener, who must close it before dropping the last
  // reference.
  dbus_connection_close(_connection);
  dbus_connection_unref(_connection);
}

bool DesktopNotifier::Connect() {
  if (_connection) return true;
  std::string address = _busAddress;
  // An address given to the constructor takes precedence; the environment is consulted only
  // without one.
  if (address.empty())
    if (const char* fromEnvironment = std::getenv("DBUS_SESSION_BUS_ADDRESS")) address = fromEnvironment;
  auto unreachable = [this](const std::string& why) {
    if (!_unreachableReported) Log::Warning("Desktop notifications are off: " + why);
    _unreachableReported = true;
    return false;
  };
  if (address.empty()) return unreachable("no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");

  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
  if (!connection) {
    // The message is copied first because dbus_error_free() releases it.
    const std::string why = std::string("can't reach the session bus: ") + (error.message ? error.message : "unknown");
    dbus_error_free(&error);
    return unreachable(why);
  }
  // A bus that goes away must not end the game.
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  // Registration performs the bus's opening handshake, which must succeed before other messages
  // are sent.
  if (!dbus_bus_register(connection, &error)) {
    const std::string why = std::string("the session bus refused us: ") + (error.message ? error.message : "unknown");
    dbus_error_free(&error);
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return unreachable(why);
  }
  // Stored only after registration, so a non-null _connection has always completed the handshake.
  _connection = connection;
  return true;
}

bool DesktopNotifier::Notify(const std::string& summary, const std::string& body) {
  if (_connection && !dbus_connection_get_is_connected(_connection)) {
    // The bus went away: a new connection is tried, and its failure said again.
    dbus_connection_close(_connection);
    dbus_connection_unref(_connection);
    _connection = nullptr;
    _unreachableReported = false;
  }
  if (!Connect()) return false;

  DBusMessage* message = dbus_message_new_method_call(Service, Path, Interface, "Notify");
  if (!message) return false;
  const std::string app = ValidUtf8(_appName), title = ValidUtf8(summary), text = ValidUtf8(body);
  // libdbus takes the address of the char pointer, so these need to be variables, and the strings
  // behind them must live until they are appended.
  const char* appName = app.c_str();
  const char* icon = "";
  const char* summaryText = title.c_str();
  const char* bodyText = text.c_str();
  // Zero asks for a new notification instead of replacing an earlier one.
  dbus_uint32_t replacesId = 0;
  dbus_int32_t timeout = DefaultTimeout;

  // Notify(app_name s, replaces_id u, app_icon s, summary s, body s, actions as,
  //        hints a{sv}, expire_timeout i)
  DBusMessageIter args, list;
  dbus_message_iter_init_append(message, &args);
  // The arguments must follow the signature's order; the first failed append stops the chain and
  // the message is not sent.
  bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesId) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
  // Actions and hints are empty, but both arrays must still be opened and closed or the signature
  // would not match.
  built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &list) &&
          dbus_message_iter_close_container(&args, &list);
  built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &list) &&
          dbus_message_iter_close_container(&args, &list);
  built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
  // The answer (the notification's id) is not needed.
  dbus_message_set_no_reply(message, TRUE);
  // Sending only queues the message, so true does not mean that it was shown; the flush below
  // writes it out.
  const bool sent = built && dbus_connection_send(_connection, message, nullptr);
  dbus_message_unref(message);
  if (sent) dbus_connection_flush(_connection);
  return sent;
}

}  // namespace engine
