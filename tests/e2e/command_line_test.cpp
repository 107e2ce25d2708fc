// The command line of the game: what the bot is told to play, and what is refused before the
// game starts.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::optional<app::CommandLine> Parse(std::vector<std::string> args, int& exitCode) {
  args.insert(args.begin(), "game");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::optional<app::CommandLine> line =
      app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), exitCode);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return line;
}

struct PlayArgs {
  std::vector<std::string> args;
  std::vector<int> designs;
  int character;
};

TEST(CommandLine, ChoosesTheDesignsAndTheGirlTheBotPlays) {
  const PlayArgs cases[] = {
      {{}, {13}, 2},
      {{"--autoplay"}, {13}, 2},
      {{"--autoplay", "--design", "5"}, {5}, 2},
      {{"--autoplay", "--design", "5,1,13", "--character", "3"}, {5, 1, 13}, 3},
      {{"--autoplay", "--design", "15,10,12", "--character", "6"}, {15, 10, 12}, 6},
      {{"--autoplay", "--character", "1"}, {13}, 1},
  };
  for (const PlayArgs& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    int exitCode = -1;
    const std::optional<app::CommandLine> line = Parse(c.args, exitCode);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->designs, c.designs);
    EXPECT_EQ(line->character, c.character);
  }
}

TEST(CommandLine, RefusesDesignsAndGirlsTheGameDoesNotHave) {
  const std::vector<std::string> refused[] = {
      {"--autoplay", "--design", "11"},      // never made
      {"--autoplay", "--design", "0"},
      {"--autoplay", "--design", "16"},
      {"--autoplay", "--design", "5,11,13"},  // one bad entry spoils the list
      {"--autoplay", "--design", "five"},
      {"--autoplay", "--character", "0"},
      {"--autoplay", "--character", "7"},
      {"--design", "5"},                      // only the bot plays a chosen design
      {"--character", "3"},
  };
  for (const std::vector<std::string>& args : refused) {
    SCOPED_TRACE(testing::PrintToString(args));
    int exitCode = 0;
    EXPECT_FALSE(Parse(args, exitCode).has_value());
    EXPECT_NE(exitCode, 0);
  }
}

}  // namespace
