#pragma once
// Round-trip pings, polled once a frame: the ad layer and the connectivity watch judge the
// connection by them.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace net {

/// One ping in flight. Destroying it abandons the ping.
class Ping {
 public:
  virtual ~Ping() = default;
  Ping(const Ping&) = delete;
  Ping& operator=(const Ping&) = delete;

  /// Looks for the reply without blocking; true once a reply, a failure or the timeout ended it.
  [[nodiscard]] virtual bool isDone() = 0;
  /// Round trip in whole milliseconds once done; -1 for a failure, a timeout, or not done yet.
  [[nodiscard]] virtual int time() const = 0;

 protected:
  Ping() = default;
};

/// Starts pings to an IPv4 address text such as "127.0.0.1". Main thread only.
class PingService {
 public:
  virtual ~PingService() = default;
  PingService(const PingService&) = delete;
  PingService& operator=(const PingService&) = delete;

  /// Never null. An empty or unparsable address gives a ping that is already done with -1.
  [[nodiscard]] virtual std::unique_ptr<Ping> Start(std::string_view address) = 0;

 protected:
  PingService() = default;
};

using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

struct DesktopPingOptions {
  /// A ping without a reply after this long is done with -1.
  std::chrono::milliseconds timeout{2000};
  /// The clock that measures round trips and the timeout; empty means steady_clock.
  SteadyNow now;
};

/// ICMP echo over a datagram socket (no raw sockets, so no privileges). When the kernel does
/// not let this user open one (net.ipv4.ping_group_range), every ping fails with -1 and a log
/// line. The round trip is measured when a poll sees the reply, so it is at most a frame late.
class DesktopPingService final : public PingService {
 public:
  explicit DesktopPingService(DesktopPingOptions options = {});
  [[nodiscard]] std::unique_ptr<Ping> Start(std::string_view address) override;

 private:
  DesktopPingOptions options_;
  unsigned short nextSequence_ = 1;
};

/// Tests decide the answer: each ping started is done on its `polls`-th isDone() with the
/// scripted time (polls <= 0: done at once; never-answering pings use `SetNeverAnswers`).
/// An empty address fails at once with -1, as on the device.
class ScriptedPingService final : public PingService {
 public:
  ScriptedPingService() = default;
  [[nodiscard]] std::unique_ptr<Ping> Start(std::string_view address) override;

  /// Pings started from now on answer `timeMs` (-1 for a failure) after `polls` polls.
  void SetReply(int timeMs, int polls = 1);
  /// Pings started from now on never finish (a stalled network).
  void SetNeverAnswers();
  /// Every address pinged so far, in order.
  [[nodiscard]] std::vector<std::string> Targets() const;

 private:
  mutable std::mutex mutex_;
  int timeMs_ = 30;
  int polls_ = 1;
  bool never_ = false;
  std::vector<std::string> targets_;
};

}  // namespace net
