/*
 * Tests the NTP client in two layers: decoding a reply held in memory, and a whole query over UDP
 * on the loopback address. Reply builds the packets for both, valid by default, so a test changes
 * only the field it is about. For queries, LoopbackNtpServer answers a single request from its own
 * thread, and Options points the client at its port. Refusals are checked through LogCapture as
 * well as through the missing time, so a capture has to exist before the call it watches.
 */
#include "platform/net/ntp_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <thread>
#include <vector>

#include "platform/log/log.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// 2024-01-01 00:00:00 UTC in NTP seconds (since 1900) and in Unix milliseconds.
constexpr std::uint32_t kNtp2024 = 3'913'056'000U;
// The same instant as kNtp2024: 3913056000 minus the 2208988800 seconds between 1900 and 1970 is
// 1704067200, times 1000.
constexpr std::int64_t kUnixMs2024 = 1'704'067'200'000LL;

// Builds a server reply of the given size with zeros in the fields it does not set. The first byte
// packs leap, version and mode: 0x24 is 00 100 100 in bits, 0x1B is 00 011 011 (version 3, mode 3,
// client) and 0x25 ends in mode 5, broadcast.
Bytes Reply(std::uint8_t first = 0x24, std::uint8_t stratum = 2, std::uint32_t seconds = kNtp2024,
            std::uint32_t fraction = 0, std::size_t size = 48) {
  Bytes b(size, 0);
  if (size > 0) b[0] = first;  // leap 0, version 4, mode 4 (server)
  if (size > 1) b[1] = stratum;
  // Writes the transmit timestamp with the highest byte first: seconds in bytes 40 to 43, fraction
  // in 44 to 47. Packets under 48 bytes skip it, because the writes would run past their end.
  for (int i = 0; i < 4 && size >= 48; ++i) {
    b[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
    b[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
  }
  return b;
}

std::int64_t UnixMs(std::chrono::system_clock::time_point t) {
  // The cast drops what is left below a millisecond, so a time just short of the next second ends
  // in 999 and is not rounded up.
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

struct DecodeCase {
  const char* name;
  Bytes reply;
  std::optional<std::int64_t> unixMs;  // absent: the reply is refused
};

class NtpDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(NtpDecodeTest, Decodes) {
  const DecodeCase& c = GetParam();
  game_log::LogCapture log;
  const auto time = net::DecodeNtpReply(c.reply);
  // Must stop the test on a mismatch, because the branch below dereferences both optionals once
  // time has a value.
  ASSERT_EQ(time.has_value(), c.unixMs.has_value());
  if (time) {
    EXPECT_EQ(UnixMs(*time), *c.unixMs);
  } else {
    EXPECT_TRUE(log.Contains("NTP:"));  // a refusal always says why
  }
}

// The fraction counts in units of 1/2^32 second, so 0x80000000 is half a second, or 500 ms. A
// seconds value of 1 is accepted as a time after the wrap, but seconds and fraction both 0 mean
// that no time was given, and that is refused.
INSTANTIATE_TEST_SUITE_P(
    Replies, NtpDecodeTest,
    ::testing::Values(DecodeCase{"WholeSeconds", Reply(), kUnixMs2024},
                      DecodeCase{"HalfSecondFraction", Reply(0x24, 2, kNtp2024, 0x8000'0000U), kUnixMs2024 + 500},
                      DecodeCase{"LargestFraction", Reply(0x24, 2, kNtp2024, 0xFFFF'FFFFU), kUnixMs2024 + 999},
                      DecodeCase{"LongerReplyReadsFirst48", Reply(0x24, 2, kNtp2024, 0, 68), kUnixMs2024},
                      // 2036-02-07 06:28:16 UTC is where the 32-bit seconds wrap; 1 is a second later.
                      DecodeCase{"NextEra", Reply(0x24, 2, 1), 2'085'978'497'000LL},
                      DecodeCase{"ShortReply", Reply(0x24, 2, kNtp2024, 0, 47), std::nullopt},
                      DecodeCase{"Empty", Bytes{}, std::nullopt}, DecodeCase{"ClientMode", Reply(0x1B), std::nullopt},
                      DecodeCase{"BroadcastMode", Reply(0x25), std::nullopt},
                      DecodeCase{"KissOfDeath", Reply(0x24, 0), std::nullopt},
                      DecodeCase{"ZeroTimestamp", Reply(0x24, 2, 0, 0), std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

/// A loopback NTP server that answers one request with scripted datagrams (none: silence).
/// `strangerFirst` makes another socket send a reply first, as a spoofer would.
class LoopbackNtpServer {
 public:
  explicit LoopbackNtpServer(std::optional<Bytes> reply, std::optional<Bytes> strangerFirst = std::nullopt) {
    // Both sockets are bound before the thread starts, so Port() works as soon as the constructor
    // returns, and a request sent before the thread listens waits in the socket.
    fd_ = Bind(0);
    stranger_ = Bind(0);
    thread_ = std::thread([this, reply = std::move(reply), strangerFirst = std::move(strangerFirst)] {
      // Ends the wait after 5 seconds if no request comes; otherwise the join in the destructor
      // would block for good.
      timeval tv{5, 0};
      setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      std::array<std::uint8_t, 512> buffer{};
      sockaddr_in from{};
      socklen_t fromLen = sizeof from;
      const ssize_t got = recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
      if (got < 0) return;
      request_.assign(buffer.begin(), buffer.begin() + got);
      // The stranger's datagram is sent ahead of the real reply from the same thread, so the
      // client meets the wrong one first.
      if (strangerFirst)
        sendto(stranger_, strangerFirst->data(), strangerFirst->size(), 0, reinterpret_cast<sockaddr*>(&from), fromLen);
      if (reply) sendto(fd_, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), fromLen);
    });
  }
  ~LoopbackNtpServer() {
    // The thread still uses both sockets, so it has to end before they are closed.
    thread_.join();
    close(fd_);
    close(stranger_);
  }
  // Binding to port 0 lets the system pick a free port; getsockname reads back which one, in
  // network byte order.
  [[nodiscard]] std::uint16_t Port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
  }
  /// What the client sent (read after the query returned).
  [[nodiscard]] const Bytes& Request() const { return request_; }

 private:
  // Uses EXPECT_EQ because the fatal ASSERT_EQ works only in functions that return void.
  static int Bind(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
  }

  int fd_ = -1;
  int stranger_ = -1;
  // Filled by the server thread before it sends any reply; stays empty if no request arrived.
  Bytes request_;
  std::thread thread_;
};

net::NtpOptions Options(const LoopbackNtpServer& server, std::chrono::milliseconds timeout = 3000ms) {
  return {.port = server.Port(), .receiveTimeout = timeout};
}

TEST(NtpQuery, GoodReplyGivesTheServerTimeAndTheRequestIsAClientPacket) {
  LoopbackNtpServer server(Reply(0x24, 2, kNtp2024, 0x8000'0000U));
  const net::NtpAnswer answer = net::QueryNetworkTime("127.0.0.1", Options(server));
  ASSERT_TRUE(answer.transmitTime.has_value());
  EXPECT_EQ(UnixMs(*answer.transmitTime), kUnixMs2024 + 500);
  EXPECT_EQ(answer.addresses, std::vector<std::string>{"127.0.0.1"});
  // The whole request is 48 bytes, all zero but the first, which says version 3 and client mode.
  Bytes expected(48, 0);
  expected[0] = 0x1B;
  EXPECT_EQ(server.Request(), expected);
}

TEST(NtpQuery, HostNameIsResolved) {
  LoopbackNtpServer server(Reply());
  const net::NtpAnswer answer = net::QueryNetworkTime("localhost", Options(server));
  ASSERT_TRUE(answer.transmitTime.has_value());
  EXPECT_EQ(UnixMs(*answer.transmitTime), kUnixMs2024);
  // front() on an empty list would be undefined, so the test stops here if nothing was resolved.
  ASSERT_FALSE(answer.addresses.empty());
  EXPECT_EQ(answer.addresses.front(), "127.0.0.1");
}

TEST(NtpQuery, BadRepliesFailWithALogLine) {
  struct Case {
    const char* name;
    Bytes reply;
    const char* logged;
  };
  // Each row expects its own words in the log, so a reply refused for the wrong reason fails the
  // test too.
  for (const Case& c :
       {Case{"short", Reply(0x24, 2, kNtp2024, 0, 20), "shorter than 48"}, Case{"client mode", Reply(0x1B), "mode 3"},
        Case{"zero timestamp", Reply(0x24, 2, 0, 0), "without a transmit timestamp"}}) {
    SCOPED_TRACE(c.name);
    game_log::LogCapture log;
    LoopbackNtpServer server(c.reply);
    EXPECT_FALSE(net::QueryNetworkTime("127.0.0.1", Options(server)).transmitTime.has_value());
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST(NtpQuery, SilentServerTimesOut) {
  game_log::LogCapture log;
  LoopbackNtpServer server(std::nullopt);
  // The short timeout keeps the test quick, since the client has to wait it out in full.
  EXPECT_FALSE(net::QueryNetworkTime("127.0.0.1", Options(server, 150ms)).transmitTime.has_value());
  EXPECT_TRUE(log.Contains("no reply from 127.0.0.1"));
}

TEST(NtpQuery, RepliesFromAnotherAddressAreNotHeard) {
  // The stranger's reply says 2024 + 0.5 s; only the server's own (2024 sharp) may count.
  LoopbackNtpServer server(Reply(), Reply(0x24, 2, kNtp2024, 0x8000'0000U));
  const net::NtpAnswer answer = net::QueryNetworkTime("127.0.0.1", Options(server));
  ASSERT_TRUE(answer.transmitTime.has_value());
  EXPECT_EQ(UnixMs(*answer.transmitTime), kUnixMs2024);
}

TEST(NtpQuery, EmptyHostFailsAtOnce) {
  game_log::LogCapture log;
  // No server is started here: the empty host must be refused before any name lookup, so the
  // address list stays empty too.
  const net::NtpAnswer answer = net::QueryNetworkTime("", {.port = 9, .receiveTimeout = 100ms});
  EXPECT_FALSE(answer.transmitTime.has_value());
  EXPECT_TRUE(answer.addresses.empty());
  EXPECT_TRUE(log.Contains("no time server is set"));
}

}  // namespace
