/*
 * Starts an IPv4 ping: parses the address, opens an ICMP socket, sends one echo request and hands
 * the socket to an IcmpPing that waits for the reply. A failure on the way is logged and returns a
 * ping that is already done with -1, so callers treat both cases alike. The socket is closed here
 * only when the send fails; after that the IcmpPing owns it.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/log/log.h"
#include "platform/net/icmp_ping.h"
#include "platform/net/ping.h"

namespace net {
namespace {

/// A ping that ended before it began (bad address, no socket): done with -1.
class FailedPing final : public Ping {
 public:
  [[nodiscard]] bool isDone() override { return true; }
  [[nodiscard]] int time() const override { return -1; }
};

// Adds the data as big-endian 16-bit words, an odd last byte counting as a high half, then folds
// the carries back in and inverts. A sum of 0x2F00F folds to 0xF00F + 2 = 0xF011 and returns
// 0x0FEE.
std::uint16_t Checksum(const unsigned char* data, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<std::uint32_t>((data[i] << 8) | data[i + 1]);
  if (size % 2 != 0) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

}  // namespace

DesktopPingService::DesktopPingService(DesktopPingOptions options) : options_(std::move(options)) {
  if (!options_.now) options_.now = [] { return std::chrono::steady_clock::now(); };
}

std::unique_ptr<Ping> DesktopPingService::Start(std::string_view address) {
  // inet_pton needs a terminated string, which a string_view does not promise.
  const std::string text(address);
  in_addr target{};
  if (text.empty() || inet_pton(AF_INET, text.c_str(), &target) != 1) {
    game_log::Warnf("Ping: '{}' is not an IPv4 address; the ping fails", text);
    return std::make_unique<FailedPing>();
  }
  // Non-blocking, since the ping is polled and must not stall its caller; close-on-exec keeps the
  // descriptor out of programs the process starts.
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM) {
      game_log::Warnf(
          "Ping {}: ICMP datagram sockets are not permitted for this user "
          "(see net.ipv4.ping_group_range); the ping fails",
          text);
    } else {
      game_log::Warnf("Ping {}: no ICMP socket ({}); the ping fails", text, std::strerror(errno));
    }
    return std::make_unique<FailedPing>();
  }

  const std::uint16_t sequence = nextSequence_++;
  // Echo request: type, code, checksum, identifier (the kernel puts the socket's own), sequence,
  // then a little payload so the reply is recognisably ours.
  std::array<unsigned char, 16> request{};
  request[0] = ICMP_ECHO;
  request[6] = static_cast<unsigned char>(sequence >> 8);
  request[7] = static_cast<unsigned char>(sequence & 0xFF);
  std::memcpy(request.data() + 8, "braidpng", 8);
  // Computed while bytes 2 and 3 are still zero, as ICMP requires. Any change to the request must
  // come before this line.
  const std::uint16_t sum = Checksum(request.data(), request.size());
  request[2] = static_cast<unsigned char>(sum >> 8);
  request[3] = static_cast<unsigned char>(sum & 0xFF);

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr = target;
  if (sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
    game_log::Infof("Ping {}: send failed ({}); the ping fails", text, std::strerror(errno));
    close(fd);
    return std::make_unique<FailedPing>();
  }
  // IcmpPing reads the clock in its constructor, so the round trip is timed from just after the
  // send.
  return std::make_unique<IcmpPing>(fd, sequence, text, options_.timeout, options_.now);
}

}  // namespace net
