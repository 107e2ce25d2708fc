// Families mode in analytics: every report keeps its shape, and no event carries a device or
// advertising identifier, whatever a report put in.
#include <string>

#include "analytics/app_metrica_calling_velkor.h"
#include "analytics/event_sink.h"
#include "analytics_fixture.h"

namespace {

using analytics::AnalyticsEvent;
using analytics::AppMetrica_Calling_Velkor;
using analytics::SendEvents;

class FamiliesEventsTest : public analytics_test::AnalyticsFixture,
                           public ::testing::WithParamInterface<bool> {
 protected:
  FamiliesEventsTest() { devices_.services.app.familiesMode = GetParam(); }
};

TEST_P(FamiliesEventsTest, ReportsKeepTheirShapes) {
  AppMetrica_Calling_Velkor::SendEvent_MainSelection("Hair Spa", "Completed");
  SendEvents::RamEvent("2048");
  SendEvents::InternetEvent("Offline");
  EXPECT_EQ(sink_.Texts(), (std::vector<std::string>{R"({"Hair Spa":"Completed"})",
                                                     R"({"2048":""})", R"({"Offline":""})"}));
}

TEST_P(FamiliesEventsTest, NoIdentifierValueLeavesInAFamiliesEvent) {
  const bool families = GetParam();
  AnalyticsEvent inner = *AnalyticsEvent::Single("advertising_id", "38400000-8cf0-11bd-b23e");
  AnalyticsEvent event = *AnalyticsEvent::Single("DressUp", std::move(inner));
  analytics::EmitEvent(std::move(event));
  analytics::EmitEvent(*AnalyticsEvent::Single("Android-ID", "9774d56d682e549c"));
  analytics::EmitEvent(*AnalyticsEvent::Single("Hair Spa", "Completed"));
  const std::vector<std::string> expected =
      families ? std::vector<std::string>{R"({"DressUp":{"advertising_id":null}})",
                                          R"({"Android-ID":null})", R"({"Hair Spa":"Completed"})"}
               : std::vector<std::string>{
                     R"({"DressUp":{"advertising_id":"38400000-8cf0-11bd-b23e"}})",
                     R"({"Android-ID":"9774d56d682e549c"})", R"({"Hair Spa":"Completed"})"};
  EXPECT_EQ(sink_.Texts(), expected);
  EXPECT_EQ(tw_.Log().Contains("38400000"), !families) << "nor in the log line";
}

TEST(IdentifierKeys, NamesOfIdentifiersAndOrdinaryKeys) {
  for (const char* key : {"advertisingId", "ADID", "idfa", "android_id", "Device-Id", "gaid"})
    EXPECT_TRUE(analytics::IsIdentifierKey(key)) << key;
  for (const char* key : {"Hair Spa", "2048", "Interstitial", "DressUp", "ideas", ""})
    EXPECT_FALSE(analytics::IsIdentifierKey(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(Modes, FamiliesEventsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "Families" : "Default";
                         });

}  // namespace
