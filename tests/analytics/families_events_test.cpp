// Families mode in analytics: every report keeps its shape, and no event carries a device or
// advertising identifier, whatever a report put in.
#include <functional>
#include <string>
#include <vector>

#include "analytics/app_metrica_calling_velkor.h"
#include "analytics/event_sink.h"
#include "analytics/thread_dispatcher.h"
#include "analytics_fixture.h"

namespace {

using analytics::AnalyticsEvent;
using analytics::AppMetrica_Calling_Velkor;
using analytics::SendEvents;

// Runs each parameterized test once per mode; the parameter is true for families mode. Events are
// read back from the fixture's recording sink.
class FamiliesEventsTest : public analytics_test::AnalyticsFixture,
                           public ::testing::WithParamInterface<bool> {
 protected:
  // Set in the constructor, after the base has built the device services and before a test body
  // can send anything.
  FamiliesEventsTest() { devices_.services.app.familiesMode = GetParam(); }
};

TEST_P(FamiliesEventsTest, ReportsKeepTheirShapes) {
  AppMetrica_Calling_Velkor::SendEvent_MainSelection("Hair Spa", "Completed");
  SendEvents::RamEvent("2048");
  SendEvents::InternetEvent("Offline");
  // The RAM and internet reports put their text in as the key, with an empty value. None of these
  // keys names an identifier, so both modes must give the same text.
  EXPECT_EQ(sink_.Texts(), (std::vector<std::string>{R"({"Hair Spa":"Completed"})",
                                                     R"({"2048":""})", R"({"Offline":""})"}));
}

TEST_P(FamiliesEventsTest, NoIdentifierValueLeavesInAFamiliesEvent) {
  const bool families = GetParam();
  // The identifier sits one level down, under an ordinary key, so a check of the outer keys alone
  // would let it through.
  AnalyticsEvent inner = *AnalyticsEvent::Single("advertising_id", "38400000-8cf0-11bd-b23e");
  AnalyticsEvent event = *AnalyticsEvent::Single("DressUp", std::move(inner));
  analytics::EmitEvent(std::move(event));
  analytics::EmitEvent(*AnalyticsEvent::Single("Android-ID", "9774d56d682e549c"));
  analytics::EmitEvent(*AnalyticsEvent::Single("Hair Spa", "Completed"));
  // Families mode keeps the key and turns its value into null, at either depth; the ordinary event
  // passes unchanged. The order is that of the three calls above.
  const std::vector<std::string> expected =
      families ? std::vector<std::string>{R"({"DressUp":{"advertising_id":null}})",
                                          R"({"Android-ID":null})", R"({"Hair Spa":"Completed"})"}
               : std::vector<std::string>{
                     R"({"DressUp":{"advertising_id":"38400000-8cf0-11bd-b23e"}})",
                     R"({"Android-ID":"9774d56d682e549c"})", R"({"Hair Spa":"Completed"})"};
  EXPECT_EQ(sink_.Texts(), expected);
  EXPECT_EQ(tw_.Log().Contains("38400000"), !families) << "nor in the log line";
}

// Every kind of event, each built from what a caller handed in: in families mode the
// identifier's value reaches neither the event (any of its texts) nor the log.
TEST_P(FamiliesEventsTest, NoKindOfEventCarriesAnIdentifierValue) {
  const bool families = GetParam();
  struct Row {
    const char* kind;
    // The text that is searched for afterwards, so it must also appear in defaultText.
    const char* secret;
    std::function<void()> report;
    std::string familiesText;
    std::string defaultText;
  };
  const Row rows[] = {
      {"map", "6D92078A-8246", [] { analytics::EmitEvent(*AnalyticsEvent::Single("IDFA", "6D92078A-8246")); },
       R"({"IDFA":null})", R"({"IDFA":"6D92078A-8246"})"},
      {"placement", "38400000-8cf0",
       [] {
         // Each entry becomes the key of what follows it, and the last one is the plain value, so
         // here the identifier would end up as a key, where blanking values could not remove it.
         // Families mode therefore ends the chain at "AdvertisingId" with an empty text, and
         // "more" goes too.
         analytics::AnalyticsManager::PlacementName =
             std::vector<std::string>{"DressUp", "AdvertisingId", "38400000-8cf0", "more"};
         analytics::AnalyticsManager::ReportPlacementEvent(analytics::AdNetwork::Admob,
                                                           analytics::AdFormat::Interstitial);
       },
       R"({"Interstitial":{"DressUp":{"AdvertisingId":""}}})",
       R"({"Interstitial":{"DressUp":{"AdvertisingId":{"38400000-8cf0":"more"}}}})"},
      {"custom", "9774d56d682e549c",
       [] {
         // A list of two gives one key and its value. Families mode leaves an empty text here, not
         // the null of the "map" row.
         analytics::AnalyticsManager::ReportCustomEvent(analytics::AnalyticsType::GameData,
                                                        std::vector<std::string>{"android_id", "9774d56d682e549c"});
       },
       R"({"android_id":""})", R"({"android_id":"9774d56d682e549c"})"},
  };
  // Has to come before the rows, since the custom event passes through this queue.
  analytics::ThreadDispatcher::Initialize();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    // Sink and log are emptied for each row; otherwise an earlier event would break the count of
    // one, and an earlier log line could decide the search below.
    sink_.Clear();
    tw_.Log().Clear();
    row.report();
    tw_.Tick();  // a custom event is formed at the queue's next drain
    const auto events = sink_.Events();
    // Stops the test here if nothing was recorded, as the checks below read events[0].
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, families ? row.familiesText : row.defaultText);
    if (families) {
      // The event holds separate texts for its other receivers, so a clean main text alone would
      // not prove that the value is gone.
      for (const std::string& text : {events[0].text, events[0].gaEvent, events[0].fbEvent}) {
        EXPECT_EQ(text.find(row.secret), std::string::npos) << text;
      }
    }
    // In the default mode the value must be in the log, which shows that the search can find it at
    // all.
    EXPECT_EQ(tw_.Log().Contains(row.secret), !families);
  }
}

// Case and the separators "-" and "_" don't matter to the match: "ADID", "android_id" and
// "Device-Id" all count. "ideas" shows that merely starting with "id" is not enough, and an empty
// key is an ordinary one.
TEST(IdentifierKeys, NamesOfIdentifiersAndOrdinaryKeys) {
  for (const char* key : {"advertisingId", "ADID", "idfa", "android_id", "Device-Id", "gaid"})
    EXPECT_TRUE(analytics::IsIdentifierKey(key)) << key;
  for (const char* key : {"Hair Spa", "2048", "Interstitial", "DressUp", "ideas", ""})
    EXPECT_FALSE(analytics::IsIdentifierKey(key)) << key;
}

// Bool() supplies false and true; the plain IdentifierKeys test takes no mode and runs once.
INSTANTIATE_TEST_SUITE_P(Modes, FamiliesEventsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "Families" : "Default";
                         });

}  // namespace
