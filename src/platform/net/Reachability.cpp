/*
 * Keeps a current answer to how the device reaches the internet by polling the system's route
 * tables on a worker thread. Each round reads both tables, reduces them to the best reachability
 * found, publishes it with a raised check count and sleeps for the check interval. One condition
 * variable serves both the worker's sleep and callers waiting for the first check, so each wait
 * tests its own condition.
 */
#include "platform/net/Reachability.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// A file that cannot be opened gives empty text, which later counts as a table without routes.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

constexpr unsigned RouteUp = 0x1;  // RTF_UP

}  // namespace

Reachability::Reachability(std::string ipv4Routes, std::string ipv6Routes)
    : _ipv4Routes(std::move(ipv4Routes)), _ipv6Routes(std::move(ipv6Routes)) {
  _worker = std::thread([this] { Work(); });
}

Reachability::~Reachability() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Set under the lock so the worker, if about to sleep, sees it and does not wait out the
    // interval.
    _stopping = true;
  }
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
}

bool Reachability::WaitForFirstCheck(double seconds) {
  std::unique_lock<std::mutex> lock(_mutex);
  return _wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _checks.load() > 0; });
}

NetworkReachability Reachability::ForInterface(const std::string& name) {
  if (name == "lo") return NetworkReachability::NotReachable;
  // By prefix: "wwan0" is carrier data, while "wlan0" and "eth0" are local networks.
  return name.rfind("ww", 0) == 0 ? NetworkReachability::ReachableViaCarrierDataNetwork
                                  : NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability Reachability::FromRouteTables(const std::string& ipv4Table, const std::string& ipv6Table) {
  NetworkReachability best = NetworkReachability::NotReachable;
  auto consider = [&best](const std::string& interface) {
    const NetworkReachability found = ForInterface(interface);
    // Relies on the enum's numeric order: with default routes on both wwan0 (1) and wlan0 (2), the
    // local network wins.
    if (static_cast<int>(found) > static_cast<int>(best)) best = found;
  };
  // "Iface Destination Gateway Flags ...", hexadecimal; the first line is the header.
  std::istringstream v4(ipv4Table);
  std::string line;
  bool header = true;
  while (std::getline(v4, line)) {
    if (header) {
      header = false;
      continue;
    }
    const std::vector<std::string> words = Words(line);
    if (words.size() < 4 || words[1] != "00000000") continue;
    // The flags are hexadecimal text: "0003" parses to 3, whose lowest bit marks the route as up.
    const unsigned flags = static_cast<unsigned>(std::strtoul(words[3].c_str(), nullptr, 16));
    if (flags & RouteUp) consider(words[0]);
  }
  // "destination prefix-length source source-length next-hop metric refs use flags iface".
  std::istringstream v6(ipv6Table);
  while (std::getline(v6, line)) {
    const std::vector<std::string> words = Words(line);
    // The prefix length must be zero too, since a narrower route can also have an all-zero
    // address.
    if (words.size() < 10 || words[0] != std::string(32, '0') || words[1] != "00") continue;
    const unsigned flags = static_cast<unsigned>(std::strtoul(words[8].c_str(), nullptr, 16));
    if (flags & RouteUp) consider(words[9]);
  }
  return best;
}

void Reachability::Work() {
  for (;;) {
    const NetworkReachability now = FromRouteTables(ReadAll(_ipv4Routes), ReadAll(_ipv6Routes));
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _current = now;
      ++_checks;
    }
    _wake.notify_all();
    std::unique_lock<std::mutex> lock(_mutex);
    if (_wake.wait_for(lock, std::chrono::duration<double>(CheckIntervalSeconds), [this] { return _stopping; })) return;
  }
}

}  // namespace engine
