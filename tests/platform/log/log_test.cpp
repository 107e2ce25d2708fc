/*
 * Checks that a LogCapture records what is logged while it exists, whatever the console is set to
 * show. Each test silences the console, opens a capture, logs through the free functions and
 * compares what was recorded. The console settings are not tied to a capture, so each test turns
 * the console back on itself.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(LogCaptureTest, SeesEveryLevelVerbatimEvenWithTheConsoleOff) {
  game_log::SetConsoleEnabled(false);
  game_log::SetConsoleLevel(game_log::Level::Error);
  game_log::LogCapture capture;
  // Debug takes its text as it stands, so the braces must survive, while Infof below fills them
  // in.
  game_log::Debug("debug {not a field}");
  game_log::Infof("coins {}", 12);
  game_log::Warn("warn");
  game_log::Errorf("{}:{}", "a", 1);
  game_log::SetConsoleEnabled(true);
  game_log::SetConsoleLevel(game_log::Level::Info);

  const std::vector<game_log::Line> lines = capture.Lines();
  // The indexing below needs exactly four lines, so a wrong count ends the test here.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].level, game_log::Level::Debug);
  EXPECT_EQ(lines[0].text, "debug {not a field}");
  EXPECT_EQ(lines[1].level, game_log::Level::Info);
  EXPECT_EQ(lines[1].text, "coins 12");
  EXPECT_EQ(lines[2].level, game_log::Level::Warn);
  EXPECT_EQ(lines[3].level, game_log::Level::Error);
  EXPECT_EQ(lines[3].text, "a:1");
}

TEST(LogCaptureTest, NestedCapturesBothSeeLinesAndStopWhenGone) {
  game_log::SetConsoleEnabled(false);
  game_log::LogCapture outer;
  game_log::Info("before");
  {
    game_log::LogCapture inner;
    game_log::Info("during");
    // The inner capture starts empty: "before" was logged ahead of its construction.
    EXPECT_EQ(inner.Texts(), (std::vector<std::string>{"during"}));
  }
  game_log::Info("after");
  game_log::SetConsoleEnabled(true);
  EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"before", "during", "after"}));
}

TEST(LogCaptureTest, CountsAndClears) {
  game_log::SetConsoleEnabled(false);
  game_log::LogCapture capture;
  game_log::Info("missing sprite hair_pins/3");
  game_log::Info("missing sprite hair_pins/4");
  game_log::Info("loaded scene");
  EXPECT_EQ(capture.Count("missing sprite"), 2);
  EXPECT_TRUE(capture.Contains("hair_pins/4"));
  EXPECT_FALSE(capture.Contains("hair_pins/5"));
  capture.Clear();
  EXPECT_EQ(capture.Count("missing sprite"), 0);
  game_log::SetConsoleEnabled(true);
}

TEST(LogCaptureTest, KeepsEveryLineWrittenFromManyThreads) {
  game_log::SetConsoleEnabled(false);
  game_log::LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 500; ++i) game_log::Debugf("thread {} line {}", t, i);
    });
  }
  for (std::thread& thread : threads) thread.join();
  game_log::SetConsoleEnabled(true);
  // 4 threads times 500 lines; a lost or torn line would lower the count.
  EXPECT_EQ(capture.Count("thread "), 2000);
  // Each thread writes its last line once, hence one match per thread.
  EXPECT_EQ(capture.Count("line 499"), 4);
}

}  // namespace
