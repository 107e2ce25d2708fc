#pragma once
// The ICMP side of the desktop ping: it owns one datagram socket and reads its echo reply.
// Used inside net/ only; tests drive it with a socket of their own to script the replies.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/net/ping.h"

namespace net {

class IcmpPing final : public Ping {
 public:
  /// Takes `socket` (closed when done or destroyed); the echo request with `sequence` was sent
  /// at `now()`.
  IcmpPing(int socket, std::uint16_t sequence, std::string address, std::chrono::milliseconds timeout, SteadyNow now);
  ~IcmpPing() override;

  /// Reads every waiting datagram; the echo reply with our sequence ends the ping with the
  /// time since the send; others (late replies, stray datagrams) are skipped.
  [[nodiscard]] bool isDone() override;
  [[nodiscard]] int time() const override { return time_; }

 private:
  bool Finish(int timeMs);
  void Close();

  int socket_;
  std::uint16_t sequence_;
  std::string address_;
  std::chrono::milliseconds timeout_;
  SteadyNow now_;
  std::chrono::steady_clock::time_point sent_;
  bool done_ = false;
  int time_ = -1;
};

}  // namespace net
