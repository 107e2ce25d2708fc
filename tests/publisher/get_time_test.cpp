/*
 * Checks how the facade reads network time, using a small NTP server on loopback that runs on its
 * own thread and answers with packets built by each test. A good reply gives the server's time and
 * sets isTime; any other outcome gives the device clock. UseServer points the facade at the chosen
 * port and has to run after the TestWorld it is meant for is made. Month arithmetic on local times
 * is checked separately, without a server.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include "platform/testing/test_world.h"
#include "publisher/mine_sdk_manager.h"

namespace {

using namespace std::chrono;
using publisher::LocalDateTime;
using publisher::MineSDKManager;

// Seconds from the NTP epoch of 1900 to the Unix epoch of 1970: 70 years with 17 leap days are
// 25,567 days of 86,400 s.
constexpr std::int64_t kNtpToUnix = 2'208'988'800LL;

/// A one-port NTP server on loopback that answers each request with what `reply` builds.
class LoopbackTimeServer {
 public:
  using Reply = std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>& request)>;

  explicit LoopbackTimeServer(Reply reply) : reply_(std::move(reply)) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // recvfrom wakes every 50 ms, so Serve can look at stop_ again. Without this it could block
    // forever and the destructor's join would hang.
    timeval tv{0, 50'000};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // Started last, when the socket is bound and its timeout set, since Serve uses both at once.
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: ask the thread to stop, wait for it, and only then close the socket it
  // reads from.
  ~LoopbackTimeServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  [[nodiscard]] std::uint16_t port() const { return port_; }
  [[nodiscard]] int requests() const { return requests_.load(); }

 private:
  void Serve() {
    while (!stop_) {
      std::vector<std::uint8_t> request(512);
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t got = recvfrom(fd_, request.data(), request.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &length);
      // A timeout comes back as -1 and simply leads to the next look at stop_.
      if (got <= 0) continue;
      request.resize(static_cast<size_t>(got));
      // Counted before the reply is built, so a request left unanswered counts too.
      ++requests_;
      const std::vector<std::uint8_t> answer = reply_(request);
      // An empty reply means silence: nothing is sent and the client has to time out.
      if (!answer.empty())
        sendto(fd_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  }

  Reply reply_;
  int fd_ = -1;
  std::uint16_t port_ = 0;
  // Written by the test thread and read by the server thread; requests_ goes the other way, so
  // both are atomic.
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

void PutBigEndian(std::vector<std::uint8_t>& packet, size_t at, std::uint32_t value) {
  // Highest byte first, with shifts of 24, 16, 8 and 0: 0x01020304 is stored as 01 02 03 04.
  for (int i = 0; i < 4; ++i)
    packet[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

/// A server reply (mode 4, stratum 2) carrying the transmit time seconds.fraction.
std::vector<std::uint8_t> ServerReply(std::uint32_t seconds, std::uint32_t fraction) {
  std::vector<std::uint8_t> packet(48, 0);
  // In bits 00 011 100: no leap warning, version 3, mode 4 for a server.
  packet[0] = 0x1C;
  packet[1] = 2;
  // The transmit timestamp fills the last 8 of the 48 bytes, seconds first and then the fraction.
  PutBigEndian(packet, 40, seconds);
  PutBigEndian(packet, 44, fraction);
  return packet;
}

class GetTimeTest : public ::testing::Test {
 protected:
  GetTimeTest() {
    setenv("TZ", "UTC", 1);  // local time equals UTC, so expected times are plain dates
    tzset();
  }

  void UseServer(const LoopbackTimeServer& server) {
    net::NtpOptions options;
    options.port = server.port();
    // Bounds the wait when the server stays silent, and is ample for a reply over loopback.
    options.receiveTimeout = milliseconds(300);
    MineSDKManager::Instance().SetTimeServer("127.0.0.1", options);
  }
  static bool NearDeviceClock(LocalDateTime t) {
    return abs(t - MineSDKManager::LocalNow()) < seconds(5);
  }

  // The facade's time state and server belong to the run; cases that need a run which has
  // measured nothing yet make one of their own inside this one.
  testing_support::TestWorld tw_;
};

TEST_F(GetTimeTest, ReadsTheTransmitTimeOfAGoodReply) {
  // The sum is 3,913,056,000, which still fits the unsigned 32-bit seconds field.
  const std::uint32_t jan2024 = static_cast<std::uint32_t>(1'704'067'200LL + kNtpToUnix);
  struct Row {
    std::uint32_t fraction;
    milliseconds extra;
  };
  // The fraction counts units of 2^-32 s, so 0x80000000 is half a second. The largest value is
  // just under 1 s and must be cut to 999 ms, not rounded up to the next second.
  const Row rows[] = {
      {0, milliseconds(0)}, {0x8000'0000u, milliseconds(500)}, {0xFFFF'FFFFu, milliseconds(999)}};
  for (const Row& row : rows) {
    bool wellFormedRequest = false;
    LoopbackTimeServer server([&](const std::vector<std::uint8_t>& request) {
      // 0x1B is version 3 with mode 3, a client request.
      wellFormedRequest = request.size() == 48 && request[0] == 0x1B;
      return ServerReply(jan2024, row.fraction);
    });
    testing_support::TestWorld run;
    UseServer(server);
    const LocalDateTime got = MineSDKManager::Instance().GetTime();
    EXPECT_EQ(got, local_days(2024y / January / 1) + row.extra);
    EXPECT_TRUE(MineSDKManager::Instance().isTime);
    EXPECT_TRUE(wellFormedRequest);
  }
}

TEST_F(GetTimeTest, AnyBadAnswerFallsBackToTheDeviceClock) {
  // A valid time, so in the rows that use it only the one changed byte can be the reason for
  // refusal.
  const std::uint32_t someTime = static_cast<std::uint32_t>(1'704'067'200LL + kNtpToUnix);
  const std::function<std::vector<std::uint8_t>()> replies[] = {
      [] { return std::vector<std::uint8_t>(); },          // silence: the receive times out
      [] { return std::vector<std::uint8_t>(10, 0x1C); },  // too short
      [&] {
        auto p = ServerReply(someTime, 0);
        p[0] = 0x1B;  // a client packet, not a server reply
        return p;
      },
      [&] {
        auto p = ServerReply(someTime, 0);
        p[1] = 0;  // kiss-o'-death
        return p;
      },
      [] { return ServerReply(0, 0); },  // no transmit time
  };
  for (const auto& reply : replies) {
    LoopbackTimeServer server([&](const std::vector<std::uint8_t>&) { return reply(); });
    testing_support::TestWorld run;
    UseServer(server);
    EXPECT_TRUE(NearDeviceClock(MineSDKManager::Instance().GetTime()));
    EXPECT_FALSE(MineSDKManager::Instance().isTime);
  }
  MineSDKManager::Instance().SetTimeServer("");  // no server set: the device clock at once
  EXPECT_TRUE(NearDeviceClock(MineSDKManager::Instance().GetTime()));
}

TEST_F(GetTimeTest, StandardTimeMeasuresTheDifferenceOnceAndReusesIt) {
  LoopbackTimeServer server([](const std::vector<std::uint8_t>&) {
    // The minutes on top of whole days show that the full difference is kept, not just a day
    // count.
    const auto ahead = system_clock::now() + hours(50 * 24) + minutes(7);  // a clock 50 days behind
    const auto unixSeconds = duration_cast<seconds>(ahead.time_since_epoch()).count();
    return ServerReply(static_cast<std::uint32_t>(unixSeconds + kNtpToUnix), 0);
  });
  UseServer(server);
  MineSDKManager& sdk = MineSDKManager::Instance();
  const LocalDateTime first = sdk.DataStandardTime();
  const auto expected = MineSDKManager::LocalNow() + hours(50 * 24) + minutes(7);
  // The reply carries whole seconds, so up to 1 s is lost before any delay; 3 s leaves room for
  // both.
  EXPECT_LT(abs(first - expected), seconds(3));
  EXPECT_TRUE(sdk.isTime);
  const LocalDateTime second = sdk.DataStandardTime();
  EXPECT_LT(abs(second - expected), seconds(3));
  // The second call was answered from the stored difference, without asking the server again.
  EXPECT_EQ(server.requests(), 1);
}

// The target month is worked out first and the day cut to fit it. 31 January plus one month gives
// 28 February 2023, but with a year added as well it gives 29 February 2024, so the year must
// count before the cut. Minus two months crosses into 2022 and lands on 30 November. The time of
// day stays 10:00.
TEST(LocalDateTimeTest, MonthArithmeticClampsToTheLastDay) {
  const LocalDateTime jan31 = local_days(2023y / January / 31) + hours(10);
  EXPECT_EQ(MineSDKManager::AddYearsMonths(jan31, 0, 1),
            local_days(2023y / February / 28) + hours(10));
  EXPECT_EQ(MineSDKManager::AddYearsMonths(jan31, 1, 1),
            local_days(2024y / February / 29) + hours(10));
  EXPECT_EQ(MineSDKManager::AddYearsMonths(jan31, 0, -2),
            local_days(2022y / November / 30) + hours(10));
}

}  // namespace
