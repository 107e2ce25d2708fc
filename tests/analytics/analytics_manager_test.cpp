/*
 * Checks how a list of names becomes three texts, nested JSON and the colon and underscore forms,
 * and where a custom event is formed. The formatting tests call the static functions directly. The
 * last test reports from another thread, then ticks the world so that the dispatcher drains on the
 * main thread and the recording sink shows the result.
 */
#include "analytics/analytics_manager.h"

#include <thread>

#include "analytics/thread_dispatcher.h"
#include "analytics_fixture.h"

namespace {

using analytics::AnalyticsManager;
using AnalyticsManagerTest = analytics_test::AnalyticsFixture;

TEST(AnalyticsFormatTest, FormatsNestedColonAndUnderscoreForms) {
  struct Row {
    std::vector<std::string> data;
    const char* apJson;
    const char* gaEvent;
    const char* fbEvent;
  };
  // The last entry becomes the innermost value and those before it become keys, so a, b, c gives
  // {"a":{"b":"c"}}. A single entry has no key and stays a bare quoted string.
  const Row rows[] = {
      {{"a"}, R"("a")", ":a", "_a"},
      {{"HairSpaHome"}, R"("HairSpaHome")", ":HairSpaHome", "_HairSpaHome"},
      {{"a", "b", "c"}, R"({"a":{"b":"c"}})", ":a:b:c", "_a_b_c"},
      {{"a", "b", "c", "d"}, R"({"a":{"b":{"c":"d"}}})", ":a:b:c:d", "_a_b_c_d"},
      {{"q\"", ""}, R"({"q"":""})", ":q\":", "_q\"_"},  // verbatim, not escaped
  };
  for (const Row& row : rows) {
    // The old contents show that each output is replaced, not appended to.
    std::string apJson = "stale", gaEvent = "stale", fbEvent = "stale";
    AnalyticsManager::FormatEvents(apJson, gaEvent, fbEvent, row.data);
    EXPECT_EQ(apJson, row.apJson);
    EXPECT_EQ(gaEvent, row.gaEvent);
    EXPECT_EQ(fbEvent, row.fbEvent);
    EXPECT_EQ(AnalyticsManager::GetJsonFromParams(row.data), row.apJson);
  }
}

TEST(AnalyticsFormatTest, AnEmptyListFormatsToEmptyTextsAndIsLogged) {
  game_log::LogCapture log;
  std::string apJson = "stale", gaEvent = "stale", fbEvent = "stale";
  AnalyticsManager::FormatEvents(apJson, gaEvent, fbEvent, {});
  EXPECT_EQ(apJson + gaEvent + fbEvent, "");
  EXPECT_EQ(AnalyticsManager::GetJsonFromParams({}), "");
  // One line comes from FormatEvents and one from GetJsonFromParams.
  EXPECT_EQ(log.Count("no entries to format"), 2);
}

TEST(AnalyticsFormatTest, NullOrEmptyMeansUnsetNoneOrMoreThanFour) {
  using List = std::optional<std::vector<std::string>>;
  EXPECT_TRUE(AnalyticsManager::IsNullOrEmpty(std::nullopt));
  EXPECT_TRUE(AnalyticsManager::IsNullOrEmpty(List(std::vector<std::string>{})));
  EXPECT_FALSE(AnalyticsManager::IsNullOrEmpty(List({"a"})));
  // Four entries is the longest list accepted. A fifth makes the list count as empty.
  EXPECT_FALSE(AnalyticsManager::IsNullOrEmpty(List({"a", "b", "c", "d"})));
  EXPECT_TRUE(AnalyticsManager::IsNullOrEmpty(List({"a", "b", "c", "d", "e"})));
}

TEST_F(AnalyticsManagerTest, CustomEventFromAnotherThreadIsFormattedOnTheMainThreadAtTheNextDrain) {
  analytics::ThreadDispatcher::Initialize();
  std::thread adThread([] {
    AnalyticsManager::ReportCustomEvent(analytics::AnalyticsType::GameData,
                                        std::vector<std::string>{"Level", "Hair Spa"});
    // Five entries are over the limit, so this report forms no event and the sink ends up with
    // one, not two.
    AnalyticsManager::ReportCustomEvent(analytics::AnalyticsType::Extras,
                                        std::vector<std::string>{"a", "b", "c", "d", "e"});
  });
  // Both reports have returned once the thread is joined, so the empty sink below does not depend
  // on timing.
  adThread.join();
  EXPECT_TRUE(sink_.Events().empty());  // nothing formed off the main thread
  tw_.Tick();
  const auto events = sink_.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, analytics::EventKind::Custom);
  EXPECT_EQ(events[0].text, R"({"Level":"Hair Spa"})");
  EXPECT_EQ(events[0].gaEvent, ":Level:Hair Spa");
  EXPECT_EQ(events[0].fbEvent, "_Level_Hair Spa");
}

}  // namespace
