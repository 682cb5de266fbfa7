#pragma once
// The internet reachability the operating system reports: reachable when an interface that
// is up carries a default route (IPv4 or IPv6). Mobile broadband interfaces ("ww...") count
// as the carrier's data network, every other one as a local area network.
//
// Reading the route tables happens on a worker thread, at most once a second; Current()
// never blocks and answers the last value read (NotReachable before the first read).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/NetworkReachability.h"

namespace engine {

class Reachability {
 public:
  static constexpr double CheckIntervalSeconds = 1.0;

  // The route tables to read; the defaults are the kernel's.
  explicit Reachability(std::string ipv4Routes = "/proc/net/route", std::string ipv6Routes = "/proc/net/ipv6_route");
  ~Reachability();
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  NetworkReachability Current() const { return _current.load(); }
  // Blocks until the first read is done or `seconds` pass (tools and tests).
  bool WaitForFirstCheck(double seconds);
  int Checks() const { return _checks.load(); }

  // The reachability a pair of route tables describes, in the kernel's text formats.
  static NetworkReachability FromRouteTables(const std::string& ipv4Table, const std::string& ipv6Table);
  static NetworkReachability ForInterface(const std::string& name);

 private:
  void Work();

  std::string _ipv4Routes;
  std::string _ipv6Routes;
  std::atomic<NetworkReachability> _current{NetworkReachability::NotReachable};
  std::atomic<int> _checks{0};
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _stopping = false;
  std::thread _worker;
};

}  // namespace engine
