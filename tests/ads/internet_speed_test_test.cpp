/*
 * Checks how a ping result becomes an answer for the caller: true, false or silence. The target
 * address comes from a remote flag and the limits from the remote settings. Answers arrive on
 * later ticks, so the tests tick before reading them.
 */
#include "ads/internet_speed_test.h"

#include "ads/mobile_toast.h"
#include "ads_test_support.h"

namespace ads_test {
namespace {

class InternetSpeedTestTest : public AdsTest {
 protected:
  InternetSpeedTestTest() { tester = &tw.MakeObject("Speed").AddComponent<ads::InternetSpeedTest>(); }

  /// Every answer CheckPings gave, in order.
  std::vector<bool> answers;
  ads::InternetSpeedTest::Result Record() {
    return [this](bool fine) { answers.push_back(fine); };
  }
};

TEST_F(InternetSpeedTestTest, RoundTripDecidesTheAnswer) {
  // Remote limits 250 / 600 ms: below the first is fine, up to the second is not, above: silence.
  const std::vector<std::pair<int, std::vector<bool>>> cases = {
      {30, {true}},  {1, {true}},   {249, {true}}, {250, {false}}, {600, {false}},
      {601, {}},     {0, {false}},  {-1, {false}}};
  // Both limits are tested from each side: 249 is fine and 250 is not, 600 still answers and 601
  // does not. 0 counts as a failure, not as a very fast reply.
  for (const auto& [ms, expected] : cases) {
    answers.clear();
    dev.ping->SetReply(ms);
    tester->CheckPings(Record());
    tw.Tick(3);
    EXPECT_EQ(answers, expected) << ms << " ms";
  }
  // Eight cases, eight pings: the silent one was sent as well.
  EXPECT_EQ(dev.ping->Targets(), std::vector<std::string>(8, "127.0.0.1"));
}

TEST_F(InternetSpeedTestTest, ANewCheckCancelsTheOneInFlight) {
  // The delayed reply keeps the first check open when the second begins.
  dev.ping->SetReply(30, 3);
  std::vector<int> who;
  tester->CheckPings([&](bool) { who.push_back(1); });
  tw.Tick();
  tester->CheckPings([&](bool) { who.push_back(2); });
  tw.Tick(10);
  EXPECT_EQ(who, std::vector<int>{2});
}

TEST_F(InternetSpeedTestTest, NoReplyWithinTheTimeoutOfRealTimeToastsAndStaysSilent) {
  dev.ping->SetNeverAnswers();
  tw.world().time().SetTimeScale(0);  // the timeout runs in real time
  tester->CheckPings(Record());
  // 1.4 s is still within the timeout, and 0.2 s more is past it.
  tw.TickSeconds(1.4f);
  EXPECT_TRUE(Toasts().empty());
  tw.TickSeconds(0.2f);
  EXPECT_EQ(Toasts(), (std::vector<device::ShownToast>{{std::string(ads::MobileToast::kPoorInternet), true}}));
  EXPECT_EQ(tester->m_Ping, nullptr);
  // More time brings no late answer, so a caller must not wait for one after a timeout.
  tw.TickSeconds(5);
  EXPECT_TRUE(answers.empty());
}

TEST_F(InternetSpeedTestTest, AnUnsetTargetFailsAtOnceWithoutPinging) {
  dev.services.remoteFlags.Set("PingTarget", std::string());
  tester->CheckPings(Record());
  tw.Tick();
  // Unlike a timeout, this answers false, so the caller can go on.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(dev.ping->Targets().empty());
}

}  // namespace
}  // namespace ads_test
