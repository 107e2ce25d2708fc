#pragma once
// The network time query: one NTP client request over UDP, answered with the server's clock.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace net {

struct NtpOptions {
  std::uint16_t port = 123;
  /// How long to wait for the reply once the request is sent (name resolution comes on top).
  std::chrono::milliseconds receiveTimeout{3000};
};

struct NtpAnswer {
  /// Every IPv4 address the host name resolved to, in order; the first one was asked.
  std::vector<std::string> addresses;
  /// The server's transmit time; absent on any failure (the reason is logged).
  std::optional<std::chrono::system_clock::time_point> transmitTime;
};

/// Sends a 48-byte client request (first byte 0x1B) to `host` and waits for the server's reply.
/// Blocks for up to the receive timeout plus name resolution; call it off the frame loop. The
/// socket is connected to the server, so datagrams from anyone else never reach us. An empty
/// host fails at once.
[[nodiscard]] NtpAnswer QueryNetworkTime(std::string_view host, const NtpOptions& options = {});

/// The transmit time of an NTP reply, or absent (logged) for a reply shorter than 48 bytes,
/// not in server mode (4), from a kiss-o'-death server (stratum 0), or with a zero transmit
/// timestamp. Seconds with the top bit clear are read as the era after 2036.
[[nodiscard]] std::optional<std::chrono::system_clock::time_point> DecodeNtpReply(std::span<const std::uint8_t> reply);

}  // namespace net
