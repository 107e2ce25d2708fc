/*
 * Checks the exact text and kind of the events formed by the report functions, and which inputs
 * form none. Most cases are rows of a table: each runs one report against a cleared recording sink
 * and compares what arrived. The remaining tests cover logging, the two stored places that a
 * report uses up, and the API level read from the device. The places and the placement name are
 * static state, so a test sets them itself before it relies on them.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analytics/app_metrica_calling_velkor.h"
#include "analytics_fixture.h"
#include "platform/device/device_locator.h"

namespace {

using analytics::AdFormat;
using analytics::AdNetwork;
using analytics::AnalyticsManager;
using analytics::AppMetrica_Calling_Velkor;
using analytics::EventKind;
using analytics::privacystate;
using analytics::Scenes;
using analytics::SendEvents;

using EventShapeTest = analytics_test::AnalyticsFixture;

// One report call and what it must leave in the sink.
struct ShapeRow {
  // Shown in the failure trace, since all rows share the same checks.
  const char* name;
  std::function<void()> call;
  /// The event text formed; nullopt: no event at all.
  std::optional<std::string> expected;
  // Compared only when an event is expected. Placement rows override the default.
  EventKind kind = EventKind::Event;
};

// Returns a call that stores the list in the static PlacementName and then reports it. The list is
// stored when the row runs, not while the table is built, because otherwise every row would see
// the last list. The format becomes the outermost key and the entries nest inside it, so a, b
// under Rewarded gives {"Rewarded":{"a":"b"}}. The network does not appear in the expected text.
std::function<void()> Placement(std::optional<std::vector<std::string>> list, AdFormat format) {
  return [list = std::move(list), format] {
    AnalyticsManager::PlacementName = list;
    AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, format);
  };
}

TEST_F(EventShapeTest, EveryReportFormsExactlyItsEvent) {
  // An unset key drops the event, while an unset value is written as a bare null and an empty one
  // as "". Reports with a single name use it as the key with an empty value, so "Open" gives
  // {"Open":""}. TaskBaseANREvent takes its key second: "HairSpa", "Shower" gives
  // {"Shower":"HairSpa"}. FireBaseEvent forms no event even when it has a text.
  const ShapeRow rows[] = {
      {"FireBaseEvent", [] { SendEvents::FireBaseEvent("Hair Wash : Start "); }, std::nullopt},
      {"FireBaseEvent unset", [] { SendEvents::FireBaseEvent(std::nullopt); }, std::nullopt},
      {"ReportEvent", [] { AppMetrica_Calling_Velkor::ReportEvent(std::nullopt); }, std::nullopt},
      {"ANREvent", [] { SendEvents::ANREvent("BraidScene"); }, R"({"BraidScene":""})"},
      {"ANREvent unset", [] { SendEvents::ANREvent(std::nullopt); }, std::nullopt},
      {"TaskBaseANREvent", [] { SendEvents::TaskBaseANREvent("HairSpa", "Shower"); },
       R"({"Shower":"HairSpa"})"},
      {"TaskBaseANREvent unset place", [] { SendEvents::TaskBaseANREvent(std::nullopt, "Shower"); },
       R"({"Shower":null})"},
      {"CrossPromotion", [] { SendEvents::CrossPromotion("Open"); }, R"({"Open":""})"},
      {"AdNetworks", [] { SendEvents::AdNetworks("Admob"); }, R"({"Admob":""})"},
      {"RamEvent", [] { SendEvents::RamEvent("2048"); }, R"({"2048":""})"},
      {"InternetEvent", [] { SendEvents::InternetEvent("Offline"); }, R"({"Offline":""})"},
      {"SendScanario", [] { SendEvents::SendScanario("Scenario 1"); }, R"({"Scenario 1":""})"},
      {"MainSelection",
       [] { AppMetrica_Calling_Velkor::SendEvent_MainSelection("Hair Spa", "Completed"); },
       R"({"Hair Spa":"Completed"})"},
      {"MainSelection empty status",
       [] { AppMetrica_Calling_Velkor::SendEvent_MainSelection("Hair Spa", ""); },
       R"({"Hair Spa":""})"},
      {"MainSelection unset status",
       [] {
         // Unset must stay distinct from the empty status in the row above: null here, "" there.
         AppMetrica_Calling_Velkor::SendEvent_MainSelection("Braids Making Scene", std::nullopt);
       },
       R"({"Braids Making Scene":null})"},
      {"MainSelection unset name",
       [] { AppMetrica_Calling_Velkor::SendEvent_MainSelection(std::nullopt, "Start"); },
       std::nullopt},
      {"OtherEvents",
       [] { AppMetrica_Calling_Velkor::SendEvent_OtherEvents("DressUp and MakeOver", "Start"); },
       R"({"DressUp and MakeOver":"Start"})"},
      {"PrivacyEvent",
       [] {
         // The scene is the outer key, the state is the innermost value, and the key between them
         // is fixed. The whole text is compared, so that key must match letter for letter.
         AppMetrica_Calling_Velkor::ReportPrivacyEvent(Scenes::SplashLoading,
                                                       privacystate::Accepted);
       },
       R"({"SplashLoading":{"PrivacyPolicyPanle":"Accepted"}})"},
      {"PrivacyEvent outside the members",
       [] {
         // A value that matches no member is written as its number in quotes, so the report still
         // forms an event.
         AppMetrica_Calling_Velkor::ReportPrivacyEvent(static_cast<Scenes>(0),
                                                       static_cast<privacystate>(9));
       },
       R"({"0":{"PrivacyPolicyPanle":"9"}})"},
      {"Placement one entry",
       Placement(std::vector<std::string>{"HairSpaHome"}, AdFormat::Interstitial),
       R"({"Interstitial":"HairSpaHome"})", EventKind::Placement},
      {"Placement two entries", Placement(std::vector<std::string>{"a", "b"}, AdFormat::Rewarded),
       R"({"Rewarded":{"a":"b"}})", EventKind::Placement},
      {"Placement four entries",
       Placement(std::vector<std::string>{"a", "b", "c", "d"}, AdFormat::Interstitial),
       R"({"Interstitial":{"a":{"b":{"c":"d"}}}})", EventKind::Placement},
      {"Placement five entries",
       Placement(std::vector<std::string>{"a", "b", "c", "d", "e"}, AdFormat::Interstitial),
       std::nullopt},
      {"Placement empty", Placement(std::vector<std::string>{}, AdFormat::Interstitial),
       std::nullopt},
      {"Placement unset", Placement(std::nullopt, AdFormat::Interstitial), std::nullopt},
      {"Placement format outside the members",
       Placement(std::vector<std::string>{"x"}, static_cast<AdFormat>(9)), R"({"9":"x"})",
       EventKind::Placement},
      {"Placement entry with a quote, unescaped",
       Placement(std::vector<std::string>{"a\"b"}, AdFormat::Interstitial),
       "{\"Interstitial\":\"a\"b\"}", EventKind::Placement},
  };
  for (const ShapeRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this, events of earlier rows would count against this one.
    sink_.Clear();
    row.call();
    const auto events = sink_.Events();
    if (!row.expected) {
      EXPECT_TRUE(events.empty()) << (events.empty() ? "" : events.front().text);
      // The checks below call front(), which needs an event to be there.
      continue;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front().kind, row.kind);
    EXPECT_EQ(events.front().text, *row.expected);
  }
}

TEST_F(EventShapeTest, EachEventIsOneLogLineAndAnUnsetKeyIsLoggedNotThrown) {
  AppMetrica_Calling_Velkor::SendEvent_MainSelection("Hair Spa", "Start");
  EXPECT_TRUE(tw_.Log().Contains(R"(Analytics event: {"Hair Spa":"Start"})"));
  // The unset key comes with a valid status, so the key alone is what stops the event.
  AppMetrica_Calling_Velkor::SendEvent_MainSelection(std::nullopt, "Start");
  SendEvents::ANREvent(std::nullopt);
  EXPECT_TRUE(tw_.Log().Contains("SendEvent_MainSelection: the selection name is unset"));
  EXPECT_TRUE(tw_.Log().Contains("SendEvents.ANREvent: the event key is unset"));
}

// A place has three states. Unset is reported as null, a text is reported as it is, and empty text
// counts as missing. Each successful report leaves the place empty rather than unset, which is why
// a second report in a row complains.
TEST_F(EventShapeTest, ConsumingAPlaceReportsItOnceThenComplainsAndBuzzes) {
  struct Twin {
    // A reference, so that resetting or assigning it changes the static place that the report
    // reads.
    std::optional<std::string>& place;
    std::function<void()> report;
    const char* key;
    const char* missing;
  };
  const Twin twins[] = {
      {SendEvents::IntersitialPlace, SendEvents::ReportIntersitial, "Intersitial Events",
       "IntersitialPlace is Null"},
      {SendEvents::RewardPlace, SendEvents::ReportRewardedAD, "RewardVideo Events",
       "RewardPlace is Null"},
  };
  for (const Twin& twin : twins) {
    SCOPED_TRACE(twin.key);
    sink_.Clear();
    // The first twin also buzzes, so the count has to start from zero for the second.
    devices_.vibrator->Clear();
    twin.place.reset();

    twin.report();  // never set: unset counts as present
    EXPECT_EQ(sink_.Texts(), std::vector<std::string>{std::string("{\"") + twin.key + "\":null}"});
    EXPECT_EQ(twin.place, std::string());

    twin.report();  // now empty text: missing
    // Still the one event from the first report: the complaint is logged and felt but adds nothing
    // to the sink.
    EXPECT_EQ(sink_.Texts().size(), 1u);
    EXPECT_TRUE(tw_.Log().Contains(twin.missing));
    EXPECT_EQ(devices_.vibrator->Calls().size(), 1u);

    twin.place = "HairSpa: Level Complete";
    twin.report();
    // The null event is still first in the sink, so the new one is read from the back.
    EXPECT_EQ(sink_.Texts().back(),
              std::string("{\"") + twin.key + "\":\"HairSpa: Level Complete\"}");
    EXPECT_EQ(twin.place, std::string());
  }
}

TEST_F(EventShapeTest, ApiLevelComesFromTheDeviceAndIsZeroWithout) {
  devices_.deviceInfo->apiLevel = 30;
  EXPECT_EQ(SendEvents::GetSDKInt(), 30);
  // Takes the device services away from the world. The same call then gives 0 rather than the 30
  // it gave before, so the level is not remembered between calls.
  device::AttachDeviceServices(tw_.world(), nullptr);
  EXPECT_EQ(SendEvents::GetSDKInt(), 0);
}

}  // namespace
