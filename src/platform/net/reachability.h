#pragma once
// Whether the device has a network at all: the game asks this before ads, downloads and pings.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

namespace net {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The device's current network reachability; cheap enough to ask once a frame.
class Reachability {
 public:
  virtual ~Reachability() = default;
  /// NotReachable when no network can be reached at all.
  [[nodiscard]] virtual NetworkReachability Current() const = 0;

 protected:
  Reachability() = default;
  Reachability(const Reachability&) = default;
  Reachability& operator=(const Reachability&) = default;
};

struct DesktopReachabilityOptions {
  /// The app's `--offline`: the game then sees no network whatever the machine has.
  bool offline = false;
  /// The kernel's IPv4 routing table.
  std::filesystem::path routeTable = "/proc/net/route";
  /// Whether an interface is up and running; empty means ask the kernel (getifaddrs).
  std::function<bool(const std::string& iface)> interfaceUp;
};

/// A desktop has a network when an up, non-loopback interface carries a usable IPv4 route;
/// it then counts as a local-area network (a desktop has no carrier data).
class DesktopReachability final : public Reachability {
 public:
  explicit DesktopReachability(DesktopReachabilityOptions options = {});
  [[nodiscard]] NetworkReachability Current() const override;

 private:
  DesktopReachabilityOptions options_;
};

/// Tests say what the device reports; thread-safe, so a test may flip it while the game runs.
class ScriptedReachability final : public Reachability {
 public:
  explicit ScriptedReachability(NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork)
      : value_(value) {}
  [[nodiscard]] NetworkReachability Current() const override { return value_.load(); }
  void Set(NetworkReachability value) { value_.store(value); }

 private:
  std::atomic<NetworkReachability> value_;
};

}  // namespace net
