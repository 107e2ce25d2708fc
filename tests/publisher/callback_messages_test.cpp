/*
 * Hands raw message text to the receiver object and records which handler runs and with what
 * values. A message is JSON with a type and a msg text; for type 14 that text is parsed again as
 * JSON describing an ad event. Deliver calls the receiver directly, while one test posts through
 * the world so that the handler runs inside a frame. Text that cannot be read must end in a log
 * line, with no handler called.
 */
#include <string>
#include <vector>

#include "publisher_fixture.h"
#include "support/log_lines.h"

namespace {

using publisher::AdParams;
using publisher::ZeltSDKInterface;
using publisher::ZeltSDKManager;

class CallbackMessagesTest : public publisher_test::PublisherFixture {
 protected:
  // The recorders are assigned after Manager() has run, so they are the handlers in place when a
  // test delivers.
  CallbackMessagesTest() {
    Manager();  // makes "ZeltReceive"
    ZeltSDKInterface& sdk = ZeltSDKManager::Interface();
    // Builds a handler that flattens an event into one string. Empty fields leave their slashes,
    // so inters:3/504/unit-1/net//android is an event with no error text.
    auto record = [this](const char* what) {
      return [this, what](const AdParams& p) {
        heard.push_back(std::string(what) + ":" + std::to_string(p.adType) + "/" +
                        std::to_string(p.adStatus) + "/" + p.adCode + "/" + p.adSource + "/" +
                        p.error + "/" + p.platform);
      };
    };
    sdk.OnIntersResult = record("inters");
    sdk.OnVideoResult = record("video");
    sdk.OnRewardVideo = [this](const std::string& code) { heard.push_back("reward:" + code); };
    sdk.OnResourceResult = [this](const std::string& msg) { heard.push_back("resource:" + msg); };
    sdk.OnBlockedWordsResult = [this](bool a, bool b) {
      heard.push_back(std::string("words:") + (a ? "T" : "F") + (b ? "T" : "F"));
    };
    sdk.OnInitSDKSuccessful = [this] { heard.push_back("init"); };
  }
  std::vector<std::string> heard;
};

TEST_F(CallbackMessagesTest, WellFormedMessagesReachTheirHandler) {
  struct Row {
    std::string message;
    std::string heard;
  };
  // Numbers may come as JSON numbers or as numeric text, and true_False shows that letter case
  // does not matter. No message names a platform, so the android at the end is filled in on the
  // game's side.
  const Row rows[] = {
      {R"({"type":0,"msg":""})", "init"},
      {R"({"type":7,"msg":"1"})", "reward:1"},
      {R"({"type":"7","msg":"1"})", "reward:1"},
      {R"({"type":8,"msg":"obb ready"})", "resource:obb ready"},
      {R"({"type":13,"msg":"true_False"})", "words:TF"},
      {R"({"type":14,"msg":"{\"adCode\":\"unit-1\",\"adSource\":\"net\",\"adType\":3,\"adStatus\":504}"})",
       "inters:3/504/unit-1/net//android"},
      {R"({"type":14,"msg":"{\"adType\":\"4\",\"adStatus\":\"505\",\"error\":\"no fill\",\"adCode\":\"\"}"})",
       "video:4/505///no fill/android"},
  };
  for (const Row& row : rows) {
    heard.clear();
    EXPECT_TRUE(Deliver(row.message));
    EXPECT_EQ(heard, std::vector<std::string>{row.heard}) << row.message;
  }
}

TEST_F(CallbackMessagesTest, BadMessagesAreLoggedAndIgnored) {
  // Balanced brackets, but 5000 levels deep: the parser must turn them down rather than recurse
  // without limit.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  // Well formed and of a known type; only its length of over 70 KiB is wrong.
  const std::string huge = R"({"type":7,"msg":")" + std::string(70 * 1024, 'x') + R"("})";
  // The rows go from unreadable text and wrong outer shapes, through types that are not whole
  // numbers in range, to faults inside the msg. 99999999999 is a whole number but does not fit a
  // 32-bit int.
  const std::string rows[] = {
      "",
      "reward please",
      R"({"type":7,"msg":"1")",
      R"([7,"1"])",
      R"({"msg":"1"})",
      R"({"type":7.5,"msg":"1"})",
      R"({"type":1e30,"msg":"1"})",
      R"({"type":"7x","msg":"1"})",
      R"({"type":true,"msg":"1"})",
      R"({"type":7,"msg":1})",
      R"({"type":7,"msg":{"code":"1"}})",
      deep,
      huge,
      R"({"type":13,"msg":"yes_no"})",
      R"({"type":13,"msg":"true"})",
      R"({"type":14,"msg":"not json"})",
      R"({"type":14,"msg":"[3,504]"})",
      R"({"type":14,"msg":"{\"adType\":\"three\",\"adStatus\":504}"})",
      R"({"type":14,"msg":"{\"adType\":3,\"adStatus\":504.5}"})",
      R"({"type":14,"msg":"{\"adType\":3,\"adStatus\":99999999999}"})",
      R"({"type":14,"msg":"{\"adType\":3,\"adStatus\":504,\"adCode\":17}"})",
  };
  for (const std::string& row : rows) {
    heard.clear();
    tw_.Log().Clear();
    Deliver(row);
    EXPECT_TRUE(heard.empty()) << row.substr(0, 80);
    EXPECT_TRUE(tw_.Log().Contains("ZeltSDKCallback: ignored")) << row.substr(0, 80);
    // Holds for the 70 KiB row too, so the log may quote only part of a message.
    for (const std::string& line : tw_.Log().Texts()) EXPECT_LT(line.size(), 2048u);  // no flooding
  }
}

TEST_F(CallbackMessagesTest, UnknownTypesAndUnhandledAdTypesAreDropped) {
  Deliver(R"({"type":99,"msg":"?"})");
  Deliver(R"({"type":14,"msg":"{\"adType\":9,\"adStatus\":504}"})");
  Deliver(R"({"type":14,"msg":"{\"adType\":2,\"adStatus\":504}"})");  // no banner handler installed
  EXPECT_TRUE(heard.empty());
}

TEST_F(CallbackMessagesTest, AThrowingGameCallbackDoesNotEscapeTheFrame) {
  ZeltSDKManager::Interface().OnRewardVideo = [](const std::string&) {
    throw std::runtime_error("unlock failed");
  };
  // Queued rather than delivered at once, so the exception is thrown during Tick. If it escaped
  // the frame, it would end this test before the log check.
  tw_.world().PostMessage(std::string(publisher::ZeltSDKCallback::kObjectName),
                          std::string(publisher::ZeltSDKCallback::kMethodName),
                          R"({"type":7,"msg":"1"})");
  tw_.Tick();
  EXPECT_TRUE(tw_.Log().Contains("unlock failed"));
}

TEST_F(CallbackMessagesTest, AMessageCannotForgeALogLineOrDriveTheTerminal) {
  // A raw line feed would start a new log line that looks genuine, and the byte 1b begins a
  // terminal control sequence.
  Deliver("not json\n12:00:00.000 I ZeltSDKCallback type: 7 msg: 1\x1b[2J\r\b");
  // Here the control characters are JSON escapes. They turn into real bytes only after parsing, so
  // the decoded text has to be escaped again before it is logged.
  Deliver(R"({"type":13,"msg":"yes\n12:00:00.000 E forged\u001b[31m"})");
  const std::vector<std::string> lines = tw_.Log().Texts();
  ASSERT_EQ(tw_.Log().Count("ZeltSDKCallback: ignored"), 2) << testing::PrintToString(lines);
  EXPECT_TRUE(tw_.Log().Contains(
      "not json\\n12:00:00.000 I ZeltSDKCallback type: 7 msg: 1\\x1b[2J\\r\\x08"));
  EXPECT_TRUE(tw_.Log().Contains("yes\\n12:00:00.000 E forged\\x1b[31m"));
  EXPECT_EQ(test_support::LineWithControlBytes(lines), std::nullopt);
}

}  // namespace
