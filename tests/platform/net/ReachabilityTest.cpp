/*
 * Feeds route table text to the reachability parser and checks which kind of network it reports.
 * The table cases call the static FromRouteTables with built strings, so they don't depend on the
 * machine's routes. The last test runs a real object on paths that do not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Reachability.h"

namespace {
const std::string Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Mask is zero in every row built here, so the "local network only" case is told apart by its
// destination and flags, not by its mask.
std::string V4(const std::string& iface, const std::string& destination, const std::string& flags) {
  return iface + "\t" + destination + "\t0101A8C0\t" + flags + "\t0\t0\t100\t00000000\t0\t0\t0\n";
}
// One IPv6 address as hex digits: 128 bits at 4 bits a digit make 32.
const std::string Zero32(32, '0');
}  // namespace

TEST(ReachabilityTest, ADefaultRouteOnAnInterfaceThatIsUpMeansReachable) {
  using engine::NetworkReachability;
  struct Case {
    const char* name;
    std::string v4;
    std::string v6;
    NetworkReachability expected;
  };
  // The wired and the down case differ only in flags, 0003 against 0002, so the lowest bit
  // decides. In the "both" case wwan0 comes first, so taking the first default route found would
  // give the wrong answer.
  const Case cases[] = {
      {"no tables", "", "", NetworkReachability::NotReachable},
      {"only the header", Header, "", NetworkReachability::NotReachable},
      {"wired default route", Header + V4("eth0", "00000000", "0003"), "", NetworkReachability::ReachableViaLocalAreaNetwork},
      {"a local network only", Header + V4("eth0", "0001A8C0", "0001"), "", NetworkReachability::NotReachable},
      {"default route that is down", Header + V4("eth0", "00000000", "0002"), "", NetworkReachability::NotReachable},
      {"mobile broadband", Header + V4("wwan0", "00000000", "0003"), "", NetworkReachability::ReachableViaCarrierDataNetwork},
      {"both: the network wins", Header + V4("wwan0", "00000000", "0003") + V4("wlan0", "00000000", "0003"), "",
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"IPv6 only", Header, Zero32 + " 00 " + Zero32 + " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003     eth0\n",
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"IPv6 reject route on loopback", Header, Zero32 + " 00 " + Zero32 + " 00 " + Zero32 + " ffffffff 00000001 00000000 00200200       lo\n",
       NetworkReachability::NotReachable},
      {"garbage", "\x01\x02 not a table\n\n", "zz", NetworkReachability::NotReachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::Reachability::FromRouteTables(c.v4, c.v6), c.expected);
  }
}

TEST(ReachabilityTest, MissingRouteTablesReadAsNotReachable) {
  engine::Reachability reachability("/nonexistent/route", "/nonexistent/ipv6_route");
  // Current is read only after a first check has finished. More checks may have run by then, hence
  // "at least 1" below.
  ASSERT_TRUE(reachability.WaitForFirstCheck(5));
  EXPECT_EQ(reachability.Current(), engine::NetworkReachability::NotReachable);
  EXPECT_GE(reachability.Checks(), 1);
}
