/*
 * Checks the connectivity check that judges the network by the round trip of a ping, and the
 * start-up component that sets it off. A test scripts the ping through the device services,
 * requests a check with a callback, then runs frames until the answer is due. The start-up tests
 * count the recorded ping targets instead.
 */
#include <optional>
#include <utility>

#include "analytics/check_internet_connectivity_brelm.h"
#include "analytics/initialize_firebase_brelm.h"
#include "analytics_fixture.h"
#include "platform/engine/game_object.h"

namespace {

using analytics::CheckInternetConnectivity_Brelm;

class ConnectivityTest : public analytics_test::AnalyticsFixture {
 protected:
  // The target is set before a check component exists, and the first test confirms that the ping
  // went to it.
  ConnectivityTest() {
    devices_.services.remoteFlags.Set(std::string(CheckInternetConnectivity_Brelm::kPingTargetFlag),
                                      std::string("127.0.0.1"));
  }
  CheckInternetConnectivity_Brelm& AddCheck() {
    return tw_.MakeObject("Connectivity").AddComponent<CheckInternetConnectivity_Brelm>();
  }
  /// Runs frames until the answer came, for at most `seconds` of frame time.
  void RunFor(float seconds) { tw_.TickSeconds(seconds); }
};

TEST_F(ConnectivityTest, AnswersByTheRoundTripOfThePing) {
  struct Row {
    int timeMs;  // scripted round trip; -1 a failed ping
    bool good;
  };
  // The limit is exclusive: 119 ms is good and 120 ms is not. A failed ping is bad although -1 is
  // below the limit, and the callback still receives that -1.
  const Row rows[] = {{30, true}, {119, true}, {120, false}, {-1, false}};
  // One component serves all rows, so busy has to be cleared after each answer or the next row's
  // request would be dropped.
  CheckInternetConnectivity_Brelm& check = AddCheck();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.timeMs);
    devices_.ping->SetReply(row.timeMs, 3);
    std::optional<std::pair<bool, int>> answer;
    check.CheckInternetConnection(
        [&](bool resp, int ping) { answer = std::make_pair(resp, ping); });
    RunFor(1.0f);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->first, row.good);
    EXPECT_EQ(answer->second, row.timeMs);
    EXPECT_FALSE(check.busy);
  }
  EXPECT_EQ(devices_.ping->Targets().front(), "127.0.0.1");
}

TEST_F(ConnectivityTest, AStalledPingTimesOutAsBadAndARequestWhileBusyIsDropped) {
  CheckInternetConnectivity_Brelm& check = AddCheck();
  devices_.ping->SetNeverAnswers();
  int answers = 0, dropped = 0;
  bool lastAnswer = true;
  check.CheckInternetConnection([&](bool resp, int) {
    ++answers;
    lastAnswer = resp;
  });
  // No frame has run yet, so the first request is still open. This one is discarded, not queued:
  // its callback stays silent even after the first has timed out.
  check.CheckInternetConnection([&](bool, int) { ++dropped; });
  // Each 0.05 s wait adds one frame's time: about 3 s at 60 frames a second for timeOut 1.
  RunFor(2.5f);
  // A wait of 0.05 s is three frames but adds only 1/60 s, so a timeOut of 1 takes 60 waits, or 3
  // s. After 2.5 s there is no answer yet, and after 3.5 s there is.
  EXPECT_EQ(answers, 0);
  RunFor(1.0f);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(lastAnswer);
  EXPECT_EQ(dropped, 0);
  // The elapsed time returns to zero, so a later request gets the full allowance.
  EXPECT_EQ(check.tempTime, 0.0f);
}

TEST_F(ConnectivityTest, StartUpPingsOnlyWhenTheDeviceHasANetwork) {
  AddCheck();
  tw_.MakeObject("Firebase").AddComponent<analytics::InitializeFirebase_Brelm>();
  tw_.Tick(2);
  EXPECT_EQ(devices_.ping->Targets().size(), 1u);

  devices_.reachability->Set(net::NetworkReachability::NotReachable);
  tw_.MakeObject("Firebase again").AddComponent<analytics::InitializeFirebase_Brelm>();
  tw_.Tick(2);
  // The target list keeps growing, so a count still at one shows that the second start-up sent no
  // ping.
  EXPECT_EQ(devices_.ping->Targets().size(), 1u);
}

TEST_F(ConnectivityTest, StartUpWithoutACheckInTheSceneLogsInsteadOfCrashing) {
  tw_.MakeObject("Firebase").AddComponent<analytics::InitializeFirebase_Brelm>();
  tw_.Tick(2);
  EXPECT_TRUE(tw_.Log().Contains("holds no CheckInternetConnectivity_Brelm"));
  EXPECT_TRUE(devices_.ping->Targets().empty());
}

}  // namespace
