/*
 * Asks a time server for the current time with one UDP request and turns the reply into a
 * system_clock time point. QueryNetworkTime resolves the host, records every address as text, then
 * queries the first one only, with no retry and no move to the next. UdpQuery hands back the raw
 * datagram, and DecodeNtpReply checks and converts it. Failures are logged and come back as empty
 * values, so a caller sees a missing transmitTime rather than an error code.
 */
#include "platform/net/ntp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/log/log.h"

namespace net {
namespace {

// Both the size of the request and the shortest reply accepted; the last field read, bytes 44 to
// 47, ends exactly here.
constexpr std::size_t kPacketSize = 48;
constexpr std::uint8_t kClientRequest = 0x1B;  // leap 0, version 3, mode 3 (client)
constexpr std::uint8_t kServerMode = 4;
// Seconds from 1900-01-01 (NTP) to 1970-01-01 (Unix).
constexpr std::int64_t kNtpToUnixSeconds = 2'208'988'800LL;

// Nothing is bounds-checked here: the caller must know that at + 3 lies inside the span. The bytes
// 00 00 01 02 give 258.
std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Each byte is widened to unsigned first; a bare uint8_t would promote to int, and the shift by
  // 24 could reach its sign bit.
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

/// Closes the socket on every way out.
struct SocketGuard {
  int fd;
  ~SocketGuard() {
    // A failed socket() leaves -1 here, and there is then nothing to close.
    if (fd >= 0) close(fd);
  }
};

std::vector<sockaddr_in> ResolveIPv4(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Without a socket type getaddrinfo may list an address once per type, which would repeat it in
  // the answer's addresses.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (rc != 0) {
    game_log::Warnf("NTP: cannot resolve '{}': {}", host, gai_strerror(rc));
    return {};
  }
  std::vector<sockaddr_in> addresses;
  for (const addrinfo* it = found; it != nullptr; it = it->ai_next) {
    if (it->ai_family != AF_INET || it->ai_addrlen < sizeof(sockaddr_in)) continue;
    sockaddr_in address{};
    std::memcpy(&address, it->ai_addr, sizeof address);
    // getaddrinfo was given no service, so the port is filled in here, in network byte order.
    address.sin_port = htons(port);
    addresses.push_back(address);
  }
  // The addresses were copied by value, so the list can go before they are returned.
  freeaddrinfo(found);
  return addresses;
}

std::string AddressText(const sockaddr_in& address) {
  std::array<char, INET_ADDRSTRLEN> text{};
  if (inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size()) == nullptr) return "?";
  return text.data();
}

/// One request, one reply datagram from the connected server (or nothing on timeout/error).
std::optional<std::vector<std::uint8_t>> UdpQuery(const sockaddr_in& server, std::span<const std::uint8_t> request,
                                                  std::chrono::milliseconds timeout) {
  SocketGuard socketGuard{socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
  const std::string where = AddressText(server) + ":" + std::to_string(ntohs(server.sin_port));
  if (socketGuard.fd < 0) {
    game_log::Warnf("NTP: no UDP socket ({})", std::strerror(errno));
    return std::nullopt;
  }
  // A zero timeval would mean "wait for ever", so the shortest wait is one millisecond.
  const auto waitMs = std::max<std::int64_t>(1, timeout.count());
  // Split in two because tv_usec must stay below one million: 2500 ms becomes 2 s and 500000
  // microseconds.
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(waitMs / 1000);
  tv.tv_usec = static_cast<suseconds_t>((waitMs % 1000) * 1000);
  // On a UDP socket connect sends no packet; it fixes the peer, so send needs no address and an
  // unreachable port can show up as a recv error.
  if (setsockopt(socketGuard.fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0 ||
      connect(socketGuard.fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
    game_log::Warnf("NTP: cannot reach {} ({})", where, std::strerror(errno));
    return std::nullopt;
  }
  if (send(socketGuard.fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
    game_log::Warnf("NTP: send to {} failed ({})", where, std::strerror(errno));
    return std::nullopt;
  }
  // Room for an authenticated reply (key id and digest follow the 48 bytes we read).
  std::vector<std::uint8_t> reply(kPacketSize + 20);
  ssize_t got = -1;
  // A signal can interrupt recv before a datagram arrives; that is no failure, so the wait starts
  // again.
  do {
    got = recv(socketGuard.fd, reply.data(), reply.size(), 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    // This is how recv reports that SO_RCVTIMEO ran out.
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      game_log::Warnf("NTP: no reply from {} within {} ms", where, waitMs);
    } else {
      game_log::Warnf("NTP: receive from {} failed ({})", where, std::strerror(errno));
    }
    return std::nullopt;
  }
  // Cut to the bytes received, because DecodeNtpReply judges the reply by its size. A datagram
  // longer than the buffer has already lost its tail.
  reply.resize(static_cast<std::size_t>(got));
  return reply;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> DecodeNtpReply(std::span<const std::uint8_t> reply) {
  if (reply.size() < kPacketSize) {
    game_log::Warnf("NTP: reply of {} bytes is shorter than {}; ignored", reply.size(), kPacketSize);
    return std::nullopt;
  }
  // The mode is the low three bits, below version and leap: 0x24 (version 4) gives mode 4.
  const int mode = reply[0] & 0x7;
  if (mode != kServerMode) {
    game_log::Warnf("NTP: reply in mode {} is not a server reply; ignored", mode);
    return std::nullopt;
  }
  if (reply[1] == 0) {
    game_log::Warn("NTP: the server sent a kiss-o'-death (stratum 0); ignored");
    return std::nullopt;
  }
  // The transmit timestamp is whole seconds at byte 40, then a binary fraction of a second in
  // units of 1/2^32 at byte 44.
  const std::uint32_t seconds = ReadBigEndian32(reply, 40);
  const std::uint32_t fraction = ReadBigEndian32(reply, 44);
  if (seconds == 0 && fraction == 0) {
    game_log::Warn("NTP: reply without a transmit timestamp; ignored");
    return std::nullopt;
  }
  // 32-bit NTP seconds wrap in 2036; a value with the top bit clear belongs to the next era.
  std::int64_t ntpSeconds = seconds;
  // Raw second 0 thus becomes 4294967296, which is Unix second 2085978496, in February 2036.
  if ((seconds & 0x8000'0000U) == 0) ntpSeconds += std::int64_t{1} << 32;
  // The fraction is multiplied in 64 bits because the product overflows 32; 0x80000000 gives 500
  // ms, and anything below a millisecond is dropped.
  const std::int64_t millis =
      (ntpSeconds - kNtpToUnixSeconds) * 1000 + static_cast<std::int64_t>((std::uint64_t{fraction} * 1000) >> 32);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(millis)));
}

NtpAnswer QueryNetworkTime(std::string_view host, const NtpOptions& options) {
  NtpAnswer answer;
  if (host.empty()) {
    game_log::Warn("NTP: no time server is set; using the device clock");
    return answer;
  }
  const std::vector<sockaddr_in> servers = ResolveIPv4(std::string(host), options.port);
  // Filled before the query, so the caller gets the addresses even when no time comes back.
  for (const sockaddr_in& server : servers) answer.addresses.push_back(AddressText(server));
  if (servers.empty()) {
    game_log::Warnf("NTP: '{}' has no IPv4 address; using the device clock", host);
    return answer;
  }
  // Apart from the first byte the request stays all zero.
  std::array<std::uint8_t, kPacketSize> request{};
  request[0] = kClientRequest;
  const auto reply = UdpQuery(servers.front(), request, options.receiveTimeout);
  if (reply) answer.transmitTime = DecodeNtpReply(*reply);
  return answer;
}

}  // namespace net
