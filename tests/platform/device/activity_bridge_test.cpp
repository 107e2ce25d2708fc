/*
 * Checks the two bridges through which game code calls named methods on a native side. The
 * recording bridge keeps the calls it gets, answers queries from values a test has set and can be
 * detached to make calls fail. The desktop bridge has no native side, so its calls fail. A command
 * reports success as a bool, while a query gives an optional that is empty when there is no usable
 * answer.
 */
#include <gtest/gtest.h>

#include "platform/device/desktop/no_activity_bridge.h"
#include "platform/device/test/recording_activity_bridge.h"
#include "platform/log/log.h"

namespace {

using device::ActivityArg;

TEST(RecordingActivityBridge, RecordsCommandsWithTheirArguments) {
  device::RecordingActivityBridge bridge;
  EXPECT_TRUE(bridge.Call("ReciveMessageFromVantor", 3, ""));
  EXPECT_TRUE(bridge.Call("ReciveMessageFromVantor", 34, std::string_view(R"({"PosX":0,"PosY":0})")));
  const auto calls = bridge.CallsTo("ReciveMessageFromVantor");
  ASSERT_EQ(calls.size(), 2u);
  // The text goes in as a literal here and as a string_view in the second call; both must compare
  // equal to a std::string argument.
  EXPECT_EQ(calls[0].args, (std::vector<ActivityArg>{3, std::string()}));
  EXPECT_EQ(calls[1].args, (std::vector<ActivityArg>{34, std::string(R"({"PosX":0,"PosY":0})")}));
  EXPECT_EQ(calls[0].expected, device::ActivityReturn::Void);
}

TEST(RecordingActivityBridge, QueriesAnswerOnlyWhatIsScriptedAndOfTheRightType) {
  device::RecordingActivityBridge bridge;
  EXPECT_EQ(bridge.CallBool("getIntersFlag"), std::nullopt);  // no such method yet
  bridge.SetAnswer("getIntersFlag", true);
  bridge.SetAnswer("requestChannelValue", 7);
  bridge.SetAnswer("getNewTime", std::int64_t{1'704'067'200'000});
  EXPECT_EQ(bridge.CallBool("getIntersFlag"), true);
  EXPECT_EQ(bridge.CallInt("requestChannelValue"), 7);
  EXPECT_EQ(bridge.CallLong("getNewTime"), 1'704'067'200'000);
  EXPECT_EQ(bridge.CallLong("requestChannelValue"), 7);  // an int widens

  game_log::LogCapture log;
  // The stored 7 is not read as true: a wrong type gives an empty answer and a log line.
  EXPECT_EQ(bridge.CallBool("requestChannelValue"), std::nullopt);
  EXPECT_TRUE(log.Contains("requestChannelValue answered an int"));
}

TEST(RecordingActivityBridge, HookAnswersLikeTheNativeSideAndDetachedFails) {
  device::RecordingActivityBridge bridge;
  int rewards = 0;
  bridge.OnCall([&](const device::ActivityCall& call) {
    if (call.method == "ReciveMessageFromVantor" && call.args.at(0) == ActivityArg(5)) ++rewards;
    if (call.method == "getVideoFlag") bridge.SetAnswer("getVideoFlag", false);
  });
  EXPECT_TRUE(bridge.Call("ReciveMessageFromVantor", 5, ""));
  EXPECT_EQ(rewards, 1);
  // The hook has to run before the answer is looked up, otherwise this query would find nothing
  // set.
  EXPECT_EQ(bridge.CallBool("getVideoFlag"), false);  // answered for this very call

  bridge.SetAttached(false);
  EXPECT_FALSE(bridge.Call("ReciveMessageFromVantor", 3, ""));
  EXPECT_EQ(bridge.CallBool("getVideoFlag"), std::nullopt);
  // Two calls while attached and two while detached make four.
  EXPECT_EQ(bridge.Calls().size(), 4u);  // failed calls are still recorded
}

TEST(NoActivityBridge, FailsEveryCallAndSaysSoOnce) {
  device::NoActivityBridge bridge;
  game_log::LogCapture log;
  EXPECT_FALSE(bridge.Call("ReciveMessageFromVantor", 3, ""));
  EXPECT_EQ(bridge.CallBool("getIntersFlag"), std::nullopt);
  EXPECT_EQ(log.Count("no native side is attached"), 1);
}

}  // namespace
