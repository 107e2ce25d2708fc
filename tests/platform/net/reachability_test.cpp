/*
 * Checks how desktop reachability is derived from a route table file and an interface probe. Each
 * test puts a table path and an interfaceUp callback into the options, so the machine's real
 * network plays no part, and compares Current() with the expected value. The parameterized cases
 * vary the rows and the link state; the two tests after them cover the offline flag and a table
 * that cannot be opened.
 */
#include "platform/net/reachability.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

using net::NetworkReachability;

// Column titles in the layout of Linux's /proc/net/route; routes start on the line after it.
constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

struct RouteCase {
  // Serves as both the test name suffix and part of the file name, so it must be unique and hold
  // only letters, digits or underscores.
  const char* name;
  std::string table;  // lines after the header
  bool eth0Up;
  NetworkReachability expected;
};

class DesktopReachabilityTest : public ::testing::TestWithParam<RouteCase> {
 protected:
  test_support::TempDir dir;  // ctest runs the cases side by side in separate processes
  std::filesystem::path WriteTable(const std::string& body) {
    const auto file = dir / ("route_" + std::string(GetParam().name));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone reads it.
    std::ofstream(file) << kHeader << body;
    return file;
  }
};

TEST_P(DesktopReachabilityTest, ReadsRouteTable) {
  const RouteCase& c = GetParam();
  net::DesktopReachabilityOptions options;
  options.routeTable = WriteTable(c.table);
  // Only eth0 can ever be up: lo is reported down even when eth0Up is true.
  options.interfaceUp = [&](const std::string& iface) { return iface == "eth0" && c.eth0Up; };
  EXPECT_EQ(net::DesktopReachability(options).Current(), c.expected);
}

// The fourth column is the flags in hex, where bit 1 means the route is up: 0003 and 0001 have it,
// 0002 does not. Masks have their bytes reversed, so 00FFFFFF is 255.255.255.0. The garbage case
// ends with a good row, which proves that bad lines are passed over and do not end the reading.
INSTANTIATE_TEST_SUITE_P(
    Tables, DesktopReachabilityTest,
    ::testing::Values(
        RouteCase{"DefaultRouteOnUpInterface", "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", true,
                  NetworkReachability::ReachableViaLocalAreaNetwork},
        RouteCase{"SubnetRouteIsEnough", "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", true,
                  NetworkReachability::ReachableViaLocalAreaNetwork},
        RouteCase{"NoRoutes", "", true, NetworkReachability::NotReachable},
        RouteCase{"LoopbackOnly", "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n", true,
                  NetworkReachability::NotReachable},
        RouteCase{"RouteNotUp", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", true,
                  NetworkReachability::NotReachable},
        RouteCase{"InterfaceDown", "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", false,
                  NetworkReachability::NotReachable},
        RouteCase{"GarbageLinesSkipped",
                  "eth0\tzz\n\nwlan9 x y not-hex\neth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", true,
                  NetworkReachability::ReachableViaLocalAreaNetwork}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DesktopReachability, OfflineFlagWinsOverAGoodNetwork) {
  net::DesktopReachabilityOptions options;
  options.offline = true;
  test_support::TempDir dir;
  options.routeTable = dir / "route_offline";
  std::ofstream(options.routeTable) << kHeader << "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
  // The row and the link are both good, so only the offline flag can account for NotReachable.
  options.interfaceUp = [](const std::string&) { return true; };
  EXPECT_EQ(net::DesktopReachability(options).Current(), NetworkReachability::NotReachable);
}

TEST(DesktopReachability, UnreadableTableMeansNoNetworkAndSaysWhy) {
  game_log::LogCapture log;
  net::DesktopReachabilityOptions options;
  options.routeTable = "/nonexistent/route";
  // Every interface counts as up, which leaves the missing file as the only cause.
  options.interfaceUp = [](const std::string&) { return true; };
  EXPECT_EQ(net::DesktopReachability(options).Current(), NetworkReachability::NotReachable);
  EXPECT_TRUE(log.Contains("/nonexistent/route"));
}

}  // namespace
