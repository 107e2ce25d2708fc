/*
 * Waits for the reply to one echo request by polling: isDone reads whatever the socket holds,
 * without blocking, until it meets the matching reply, an error or the timeout. The ping owns the
 * socket and closes it once the outcome is known, or on destruction.
 */
#include "platform/net/icmp_ping.h"

#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/log/log.h"

namespace net {

IcmpPing::IcmpPing(int socket, std::uint16_t sequence, std::string address, std::chrono::milliseconds timeout,
                   SteadyNow now)
    : socket_(socket),
      sequence_(sequence),
      address_(std::move(address)),
      timeout_(timeout),
      now_(std::move(now)),
      sent_(now_()) {}

IcmpPing::~IcmpPing() { Close(); }

bool IcmpPing::isDone() {
  if (done_) return true;
  // A reply already waiting wins over the timeout: a long frame must not turn it into a failure.
  for (;;) {
    std::array<unsigned char, 1500> buffer{};
    const ssize_t got = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (got < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      if (errno == EINTR) continue;
      game_log::Infof("Ping {}: no answer ({})", address_, std::strerror(errno));
      return Finish(-1);
    }
    // Skips anything shorter than the 8-byte ICMP header or of another type, and keeps reading.
    if (got < 8 || buffer[0] != ICMP_ECHOREPLY) continue;
    // The sequence is big-endian: bytes 1 and 2 give 258.
    const auto sequence = static_cast<std::uint16_t>((buffer[6] << 8) | buffer[7]);
    if (sequence != sequence_) continue;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now_() - sent_);
    return Finish(static_cast<int>(elapsed.count()));
  }
  if (now_() - sent_ >= timeout_) {
    game_log::Infof("Ping {}: timed out after {} ms", address_, timeout_.count());
    return Finish(-1);
  }
  return false;
}

bool IcmpPing::Finish(int timeMs) {
  time_ = timeMs;
  done_ = true;
  Close();
  return true;
}

void IcmpPing::Close() {
  if (socket_ >= 0) close(socket_);
  // Marks the socket as closed, so the destructor does not close it again after Finish.
  socket_ = -1;
}

}  // namespace net
