// Per-world state asked for with no world running (a programmer's error): every kind says so
// in the same words, with what to do, and hands out its start values however often it is
// written, so nothing reaches a later world.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ads_remote_settings.h"
#include "analytics/event_sink.h"
#include "analytics/thread_dispatcher.h"
#include "core/game_manager.h"
#include "flow/app_quit.h"
#include "gate/parental_gate.h"
#include "platform/device/device_locator.h"
#include "platform/engine/world.h"
#include "platform/engine/world_static.h"
#include "platform/log/log.h"
#include "publisher/mine_sdk_manager.h"
#include "publisher/zelt_sdk_interface_no_ad.h"
#include "publisher/zelt_sdk_manager.h"

namespace {

// Starts at 3 rather than 0, so the WorldStatic row can tell a kept start value from a merely
// zeroed one: it writes 9 and must read 3 again.
engine::WorldStatic<int> kRunCount{3};

// One row of the table. `what` is matched word for word in the log line, so it has to be spelled
// as the code under test spells it. `write` and `atStart` each ask for the state anew and share no
// reference, which is what shows that a write does not carry over to the next hand-out.
struct NoWorldCase {
  const char* what;
  std::function<void()> write;    // what a caller changes
  std::function<bool()> atStart;  // the next hand-out is at the start values
};

class NoWorldTest : public ::testing::TestWithParam<NoWorldCase> {};

TEST_P(NoWorldTest, SaysMakeTheWorldFirstAndHandsOutTheStartValues) {
  // With a world running the write would land in that world's state and the checks would mean
  // nothing, so the test stops here.
  ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
  const NoWorldCase& c = GetParam();
  // Opened before the write, because the line may be logged by the first request. The check below
  // accepts it from either call.
  game_log::LogCapture log;
  c.write();
  EXPECT_TRUE(c.atStart());
  EXPECT_TRUE(
      log.Contains(std::string(c.what) + " asked with no world running; make the World first"));
}

// Each row writes a value unlike the start value, for example DesignNo 7 against 1; writing the
// start value itself would let the row pass whatever happened.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NoWorldTest,
    ::testing::Values(
        NoWorldCase{"GameManager.Instance", [] { core::GameManager::Instance().DesignNo = 7; },
                    [] { return core::GameManager::Instance().DesignNo == 1; }},
        NoWorldCase{"MineSDKManager.Instance",
                    [] { publisher::MineSDKManager::Instance().isTime = true; },
                    [] { return !publisher::MineSDKManager::Instance().isTime; }},
        NoWorldCase{"AdsRemoteSettings.Instance",
                    [] { ads::AdsRemoteSettings::Instance().GA_ReportEvents = true; },
                    [] { return !ads::AdsRemoteSettings::Instance().GA_ReportEvents; }},
        NoWorldCase{"WorldStatic", [] { kRunCount = 9; }, [] { return kRunCount == 3; }}),
    [](const ::testing::TestParamInfo<NoWorldCase>& p) {
      // Test names may not hold a dot, so the name ends before the first one:
      // "GameManager.Instance" becomes "GameManager". "WorldStatic" has none, so find gives npos
      // and substr keeps it whole. Two rows with the same part before the dot would clash.
      std::string name = p.param.what;
      return name.substr(0, name.find('.'));
    });

// State whose answer without a world is "nothing": a caller that needs a world to act says
// so in the same words and does nothing; a question ("is a gate showing?") is answered quietly.
struct NothingCase {
  // Kept apart from `what`, since two rows ask ZeltSDKManager and the quiet rows have no `what` to
  // build a unique test name from.
  const char* name;
  const char* what;                   // the caller named in the line; nullptr: no line at all
  std::function<bool()> nothingDone;  // asks, and answers whether it came to nothing
};

class NoWorldNothingTest : public ::testing::TestWithParam<NothingCase> {};

TEST_P(NoWorldNothingTest, DoesNothingAndSaysSoOnlyWhenItHadAJob) {
  ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
  const NothingCase& c = GetParam();
  game_log::LogCapture log;
  // Must run before the log is read, as this call both makes the request and judges its outcome.
  EXPECT_TRUE(c.nothingDone());
  if (c.what != nullptr) {
    EXPECT_TRUE(
        log.Contains(std::string(c.what) + " asked with no world running; make the World first"));
  } else {
    // Searches for the part of the message without a caller's name, so a complaint from whichever
    // caller fails a quiet row.
    EXPECT_EQ(log.Count("no world running"), 0);
  }
}

// One static object, so each call gives the same address for the rows to compare, and a pointer
// handed to SetEventSink stays valid after the row ends.
analytics::RecordingEventSink& SinkOfMine() {
  static analytics::RecordingEventSink sink(8);
  return sink;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoWorldNothingTest,
    ::testing::Values(NothingCase{"RequestAppQuit", "RequestAppQuit",
                                  [] {
                                    // A second capture inside the test's own: this one shows that
                                    // no quit was requested, while the outer one still has to
                                    // receive the "no world running" line.
                                    game_log::LogCapture quit;
                                    flow::RequestAppQuit();
                                    return !quit.Contains("Quit requested");
                                  }},
                      NothingCase{"SetEventSink", "SetEventSink",
                                  [] {
                                    analytics::SetEventSink(&SinkOfMine());
                                    return &analytics::CurrentEventSink() != &SinkOfMine();
                                  }},
                      NothingCase{"ScopedEventSink", "ScopedEventSink",
                                  [] {
                                    // Still alive while the return expression is evaluated, so the
                                    // comparison is made inside the scope, before the destructor
                                    // could put anything back.
                                    analytics::ScopedEventSink scoped(SinkOfMine());
                                    return &analytics::CurrentEventSink() != &SinkOfMine();
                                  }},
                      NothingCase{"ZeltInterface", "ZeltSDKManager.Interface",
                                  [] {
                                    // The pointer form of dynamic_cast yields nullptr on another
                                    // type instead of throwing, so a wrong interface shows as a
                                    // failed expectation.
                                    return dynamic_cast<publisher::ZeltSDKInterfaceNoAd*>(
                                               &publisher::ZeltSDKManager::Interface()) != nullptr;
                                  }},
                      NothingCase{"ZeltInstance", "ZeltSDKManager.Instance",
                                  [] { return publisher::ZeltSDKManager::Instance() == nullptr; }},
                      NothingCase{"ThreadDispatcherInitialize", "ThreadDispatcher.Initialize",
                                  [] {
                                    analytics::ThreadDispatcher::Initialize();
                                    return !analytics::ThreadDispatcher::isInitialized();
                                  }},
                      NothingCase{"GateShowing", nullptr,
                                  [] { return gate::ParentalGate::Showing() == nullptr; }},
                      NothingCase{"GateWrongAnswers", nullptr,
                                  [] { return gate::ParentalGate::wrongAnswersInRow() == 0; }},
                      NothingCase{"GateResting", nullptr,
                                  [] { return gate::ParentalGate::restingSeconds() == 0; }},
                      NothingCase{"DeviceServices", nullptr,
                                  [] { return device::CurrentDeviceServices() == nullptr; }},
                      NothingCase{"EventsKeptNowhere", nullptr,
                                  [] {
                                    analytics::RecordingEventSink& sink =
                                        analytics::DefaultEventSink();
                                    // Written through the first reference, then looked for through
                                    // a new request: the event must not turn up there.
                                    sink.Record(analytics::RecordedEvent{});
                                    return analytics::DefaultEventSink().Events().empty();
                                  }}),
    [](const ::testing::TestParamInfo<NothingCase>& p) { return std::string(p.param.name); });

}  // namespace
