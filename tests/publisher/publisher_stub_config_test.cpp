/*
 * Checks that the stub's settings can be read from any text without failing. Each bad field falls
 * back to its default and is logged, while good fields beside it still count; unreadable text or a
 * file that cannot be opened gives all defaults.
 */
#include "publisher/native_stub/publisher_stub_config.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace {

using publisher::PublisherStubConfig;
using Answer = PublisherStubConfig::Answer;

TEST(PublisherStubConfigTest, ReadsGoodFieldsAndKeepsDefaultsForBadOnes) {
  // Made before parsing, so the warnings checked below are captured.
  game_log::LogCapture log;
  const PublisherStubConfig config = PublisherStubConfig::FromJsonText(
      R"({"answer":"never","rewardedSeconds":1.5,"interstitialSeconds":-1,"splashSeconds":1e9,
          "flags":{"getVideoFlag":false,"getIntersFlag":"yes","launchRocket":true},"channelValue":1.9})",
      "test");
  EXPECT_EQ(config.answer, Answer::Never);
  EXPECT_EQ(config.rewardedSeconds, 1.5);
  EXPECT_EQ(config.interstitialSeconds, PublisherStubConfig{}.interstitialSeconds);
  EXPECT_EQ(config.splashSeconds, PublisherStubConfig{}.splashSeconds);
  EXPECT_FALSE(config.flags.at("getVideoFlag"));
  EXPECT_TRUE(config.flags.at("getIntersFlag"));
  EXPECT_EQ(config.flags.count("launchRocket"), 0u);
  // 1.9 is refused, not cut to 1, so the default 0 stays.
  EXPECT_EQ(config.channelValue, 0);
  // The five are the negative and the huge duration, the flag given as text, the unknown flag and
  // the fractional channelValue.
  EXPECT_EQ(log.Count("test: "), 5);  // one line per bad field
}

TEST(PublisherStubConfigTest, BrokenOrMissingInputGivesTheDefaults) {
  // The last text is valid JSON with an unknown answer word; the others fail as JSON or are not an
  // object.
  for (const char* text : {"", "{", "[1,2]", R"({"answer":"sometimes"})"}) {
    const PublisherStubConfig config = PublisherStubConfig::FromJsonText(text, "broken");
    EXPECT_EQ(config.answer, Answer::Show) << text;
    EXPECT_TRUE(config.flags.at("getVideoFlag")) << text;
  }
  EXPECT_EQ(PublisherStubConfig::LoadFile("/nonexistent/publisher_stub.json").answer, Answer::Show);
}

TEST(PublisherStubConfigTest, TheShippedFileLoadsCleanly) {
  game_log::LogCapture log;
  const PublisherStubConfig config = PublisherStubConfig::LoadFile(
      std::string(GAME_SOURCE_DATA_DIR) + "/config/publisher_stub.json");
  EXPECT_EQ(config.answer, Answer::Show);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, game_log::Level::Warn) << line.text;
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, game_log::Level::Error) << line.text;
}

}  // namespace
