/*
 * Exercises three sources of ping results: the desktop service on real sockets, the ICMP reply
 * reader fed through a socket pair, and the scripted service. Each group polls the returned ping
 * with isDone() and reads time(), where -1 means no answer, whether the ping is still pending or
 * has failed. The reply tests take their time from a hand-moved clock and never sleep; only the
 * loopback test waits in real time.
 */
#include "platform/net/ping.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "platform/log/log.h"
#include "platform/net/icmp_ping.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A clock the test moves by hand.
struct ManualClock {
  Clock::time_point now{};
  net::SteadyNow Fn() {
    // The lambda holds a pointer to this object, so the clock must stay where it is and outlive
    // whatever keeps the returned function.
    return [this] { return now; };
  }
};

// Opening the socket is the probe itself. Two tests skip on opposite results of it, so a machine
// runs the body of one or the other.
bool IcmpDatagramSocketsAllowed() {
  const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
  if (fd < 0) return false;
  close(fd);
  return true;
}

TEST(DesktopPing, BadTargetsFailAtOnce) {
  net::DesktopPingService service;
  for (const char* target : {"", "not an address", "127.0.0.256", "localhost", "127.0.0.1 "}) {
    SCOPED_TRACE(target);
    game_log::LogCapture log;
    auto ping = service.Start(target);
    ASSERT_NE(ping, nullptr);
    EXPECT_TRUE(ping->isDone());
    EXPECT_EQ(ping->time(), -1);
    EXPECT_TRUE(log.Contains("not an IPv4 address"));
  }
}

TEST(DesktopPing, LoopbackAnswersWhenTheKernelAllowsIcmpSockets) {
  if (!IcmpDatagramSocketsAllowed()) GTEST_SKIP() << "net.ipv4.ping_group_range excludes this user";
  net::DesktopPingService service({.timeout = 2000ms, .now = {}});
  auto ping = service.Start("127.0.0.1");
  // At most 400 naps of 5 ms, about the 2000ms timeout, so a reply that never comes fails the test
  // instead of hanging it.
  for (int i = 0; i < 400 && !ping->isDone(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(ping->isDone());
  // Zero is a valid time here, as a loopback round trip can take less than a millisecond.
  EXPECT_GE(ping->time(), 0);
}

TEST(DesktopPing, ForbiddenIcmpSocketsFailWithALogLine) {
  if (IcmpDatagramSocketsAllowed()) GTEST_SKIP() << "ICMP datagram sockets are allowed here";
  game_log::LogCapture log;
  net::DesktopPingService service;
  auto ping = service.Start("127.0.0.1");
  EXPECT_TRUE(ping->isDone());
  EXPECT_EQ(ping->time(), -1);
  EXPECT_TRUE(log.Contains("ping_group_range"));
}

/// Drives the reply reading through a datagram pair: the test plays the kernel's side.
class IcmpReplyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, fds_.data()), 0); }
  void TearDown() override { close(fds_[1]); }

  // Call it once per test: a second ping would be given the same fds_[0].
  std::unique_ptr<net::IcmpPing> Start(std::uint16_t sequence) {
    return std::make_unique<net::IcmpPing>(fds_[0], sequence, "127.0.0.1", 2000ms, clock_.Fn());
  }
  // Builds an 8-byte ICMP header with 8 bytes of payload. The sequence goes into bytes 6 and 7,
  // high byte first, so 7 becomes 0x00 0x07; the code, checksum and identifier stay zero.
  void Deliver(std::uint8_t type, std::uint16_t sequence) {
    std::array<std::uint8_t, 16> packet{};
    packet[0] = type;
    packet[6] = static_cast<std::uint8_t>(sequence >> 8);
    packet[7] = static_cast<std::uint8_t>(sequence & 0xFF);
    ASSERT_EQ(send(fds_[1], packet.data(), packet.size(), 0), 16);
  }

  std::array<int, 2> fds_{};
  ManualClock clock_;
};

TEST_F(IcmpReplyTest, OwnReplyGivesTheElapsedTimeAndStraysAreSkipped) {
  auto ping = Start(7);
  EXPECT_FALSE(ping->isDone());
  EXPECT_EQ(ping->time(), -1);
  clock_.now += 42ms;
  Deliver(ICMP_ECHOREPLY, 6);              // late reply to an earlier ping
  Deliver(ICMP_ECHO, 7);                   // not a reply at all
  ASSERT_EQ(send(fds_[1], "x", 1, 0), 1);  // too short to be ICMP
  // All three strays are already queued at this poll, and none of them may finish the ping or stop
  // the real reply from being found next.
  EXPECT_FALSE(ping->isDone());
  Deliver(ICMP_ECHOREPLY, 7);
  EXPECT_TRUE(ping->isDone());
  EXPECT_EQ(ping->time(), 42);
  clock_.now += 10s;  // once done, the answer stays
  EXPECT_TRUE(ping->isDone());
  EXPECT_EQ(ping->time(), 42);
}

TEST_F(IcmpReplyTest, NoReplyTimesOutWithMinusOne) {
  auto ping = Start(1);
  clock_.now += 1999ms;
  EXPECT_FALSE(ping->isDone());
  // 1999 + 1 reaches 2000 exactly, so the limit itself already counts as timed out.
  clock_.now += 1ms;
  // The capture opens before the poll because the expiry is noticed and logged inside isDone(),
  // not when the clock moves.
  game_log::LogCapture log;
  EXPECT_TRUE(ping->isDone());
  EXPECT_EQ(ping->time(), -1);
  EXPECT_TRUE(log.Contains("timed out"));
}

TEST_F(IcmpReplyTest, ReplyWaitingAfterALongFrameStillCounts) {
  auto ping = Start(3);
  Deliver(ICMP_ECHOREPLY, 3);
  clock_.now += 2500ms;  // the frame took longer than the timeout, but the reply is there
  // This holds only if waiting replies are read before the deadline is judged. The time is
  // measured at the poll, hence 2500 although the reply was delivered at 0.
  EXPECT_TRUE(ping->isDone());
  EXPECT_EQ(ping->time(), 2500);
}

TEST(ScriptedPing, AnswersAfterTheScriptedPollsAndRecordsTargets) {
  net::ScriptedPingService service;
  // The second argument counts polls: two isDone() calls return false and the third completes with
  // 120.
  service.SetReply(120, 3);
  auto ping = service.Start("127.0.0.1");
  EXPECT_FALSE(ping->isDone());
  EXPECT_FALSE(ping->isDone());
  EXPECT_EQ(ping->time(), -1);
  EXPECT_TRUE(ping->isDone());
  EXPECT_EQ(ping->time(), 120);

  service.SetNeverAnswers();
  auto stalled = service.Start("127.0.0.2");
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(stalled->isDone());

  auto empty = service.Start("");
  EXPECT_TRUE(empty->isDone());
  EXPECT_EQ(empty->time(), -1);
  EXPECT_EQ(service.Targets(), (std::vector<std::string>{"127.0.0.1", "127.0.0.2", ""}));
}

}  // namespace
