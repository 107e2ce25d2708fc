/*
 * Decides whether the machine has a network from its routing table and the state of the interfaces
 * named there. Current() reads the table afresh on each call and stops at the first route that is
 * up on an interface that is up. The constructor puts KernelSaysUp in place of an empty interface
 * check, so Current() can call it without testing.
 */
#include "platform/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/log/log.h"

namespace net {
namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP in the routing table's flag column

bool KernelSaysUp(const std::string& iface) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    game_log::Warnf("Reachability: getifaddrs failed ({}); counting {} as down", errno, iface);
    return false;
  }
  bool up = false;
  for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    // getifaddrs lists an interface once per address, so a name can come up several times; one
    // entry with the right flags is enough.
    if (it->ifa_name == nullptr || iface != it->ifa_name) continue;
    const unsigned flags = it->ifa_flags;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
      up = true;
      break;
    }
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

DesktopReachability::DesktopReachability(DesktopReachabilityOptions options) : options_(std::move(options)) {
  if (!options_.interfaceUp) options_.interfaceUp = KernelSaysUp;
}

NetworkReachability DesktopReachability::Current() const {
  if (options_.offline) return NetworkReachability::NotReachable;
  std::ifstream table(options_.routeTable);
  if (!table) {
    game_log::Warnf("Reachability: cannot read {}; reporting no network", options_.routeTable.string());
    return NetworkReachability::NotReachable;
  }
  std::string line;
  std::getline(table, line);  // column titles
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flagsHex;
    if (!(fields >> iface >> destination >> gateway >> flagsHex)) continue;
    if (iface == "lo") continue;
    unsigned flags = 0;
    // The column is hexadecimal without a prefix: 0003 gives 3, which has the up bit set.
    // Comparing end rejects text with trailing characters, such as 00zz.
    const auto [end, error] = std::from_chars(flagsHex.data(), flagsHex.data() + flagsHex.size(), flags, 16);
    if (error != std::errc() || end != flagsHex.data() + flagsHex.size()) continue;  // not a route line
    // The flag is tested first, so the interface is looked up only for routes that are up. The
    // destination plays no part: a route to the local subnet counts as much as a default one.
    if ((flags & kRouteUp) && options_.interfaceUp(iface)) return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return NetworkReachability::NotReachable;
}

}  // namespace net
