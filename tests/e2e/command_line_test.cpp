// The command line of the game: what the bot is told to play, and what is refused before the
// game starts.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the real parser on args as a shell would hand them over and returns its result, with
// exitCode filled in by reference. The program name goes in front because argument reading starts
// after argv[0]: {"--seed", "-1"} arrives as three entries. A null stderrText drops the error
// text.
std::optional<app::CommandLine> Parse(std::vector<std::string> args, int& exitCode,
                                      std::string* stderrText = nullptr) {
  args.insert(args.begin(), "game");
  // The pointers lead into the strings' own buffers, so they are taken after the insert, which may
  // move the strings, and args must stay unchanged until the parser returns.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  // GoogleTest allows one capture per stream at a time, so both captures started here have to be
  // ended before the next call of this helper.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::optional<app::CommandLine> line =
      app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), exitCode);
  // The text is dropped, but fetching it is what ends the capture and gives stdout back to the
  // test run.
  testing::internal::GetCapturedStdout();
  const std::string errors = testing::internal::GetCapturedStderr();
  if (stderrText != nullptr) *stderrText = errors;
  return line;
}

struct PlayArgs {
  std::vector<std::string> args;
  std::vector<int> designs;
  int character;
  bool changeCharacter = false;
};

TEST(CommandLine, ChoosesTheDesignsAndTheGirlTheBotPlays) {
  const PlayArgs cases[] = {
      {{}, {13}, 2},
      {{"--autoplay"}, {13}, 2},
      {{"--autoplay", "--design", "5"}, {5}, 2},
      {{"--autoplay", "--design", "5,1,13", "--character", "3"}, {5, 1, 13}, 3},
      {{"--autoplay", "--design", "15,10,12", "--character", "6"}, {15, 10, 12}, 6},
      {{"--autoplay", "--character", "1"}, {13}, 1},
      // Every design, the open ones first, each locked one after the design that opens it.
      {{"--autoplay", "--design", "all"}, {1, 4, 5, 7, 9, 13, 15, 6, 8, 10, 12, 14, 2, 3}, 2, true},
      {{"--autoplay", "--design", "all", "--character", "3"},
       {1, 4, 5, 7, 9, 13, 15, 6, 8, 10, 12, 14, 2, 3},
       3,
       true},
  };
  for (const PlayArgs& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    int exitCode = -1;
    const std::optional<app::CommandLine> line = Parse(c.args, exitCode);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->designs, c.designs);
    EXPECT_EQ(line->character, c.character);
    EXPECT_EQ(line->changeCharacter, c.changeCharacter);
  }
}

TEST(CommandLine, RefusesDesignsAndGirlsTheGameDoesNotHave) {
  const std::vector<std::string> refused[] = {
      {"--autoplay", "--design", "11"},  // never made
      {"--autoplay", "--design", "0"},
      {"--autoplay", "--design", "16"},
      {"--autoplay", "--design", "5,11,13"},  // one bad entry spoils the list
      {"--autoplay", "--design", "five"},
      {"--autoplay", "--design", "all,5"},  // all is every design already
      {"--autoplay", "--design", "5,all"},
      {"--autoplay", "--design", "ALL"},
      {"--autoplay", "--design", "5,,1"},  // an empty entry is a typing slip, not a shorter list
      {"--autoplay", "--character", "0"},
      {"--autoplay", "--character", "7"},
      {"--design", "5"},  // only the bot plays a chosen design
      {"--character", "3"},
      {"--online", "--offline"},             // a network or none, not both
  };
  for (const std::vector<std::string>& args : refused) {
    SCOPED_TRACE(testing::PrintToString(args));
    int exitCode = 0;
    EXPECT_FALSE(Parse(args, exitCode).has_value());
    EXPECT_NE(exitCode, 0);
  }
}

// Every refused list says what was wrong with it and which designs there are.
TEST(CommandLine, ARefusedDesignListNamesWhatIsAllowed) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"5,,1", "has an empty entry"}, {",5", "has an empty entry"},     {"5,", "has an empty entry"},
      {"99", "design 99 does not exist"}, {"11", "design 11 does not exist"},
      {"ALL", "write all in lower case"}, {"All,5", "write all in lower case"},
      {"five", "is not a design number"}, {"0x5", "is not a design number"},
      {"-3", "is not a design number"},   {"5,all", "all stands alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(app::ParseDesignList(c.text, error).has_value());
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_NE(error.find("1-10 and 12-15, or all"), std::string::npos) << error;
    int exitCode = 0;
    std::string printed;
    EXPECT_FALSE(Parse({"--autoplay", "--design", c.text}, exitCode, &printed).has_value());
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(printed.find(c.why), std::string::npos) << printed;
  }
}

struct NumberArgs {
  std::vector<std::string> args;
  const char* option;  // the option the refusal names
};

// A number is plain decimal digits in the option's range: no sign, no octal or hex form, no
// wrap-around into an unsigned seed, nothing cut off.
TEST(CommandLine, RefusesEachNumberThatIsNotAWholeNumberInRange) {
  // The rows for --character and --design carry --autoplay, because without it they would be
  // refused whatever the number looks like. The width and height rows sit one step outside 160 to
  // 7680 and 90 to 4320.
  const NumberArgs refused[] = {
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "99999999999999999999999"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},  // one past the largest seed
      {{"--seed", ""}, "--seed"},
      {{"--seed", "0x10"}, "--seed"},
      {{"--seed", "+5"}, "--seed"},
      {{"--seed", "1.5"}, "--seed"},
      {{"--frames", "-5"}, "--frames"},
      {{"--frames", "010"}, "--frames"},  // would run 8 frames, read as octal
      {{"--frames", "0x10"}, "--frames"},
      {{"--frames", " 5"}, "--frames"},
      {{"--frames", "1000000001"}, "--frames"},
      {{"--frames", "99999999999"}, "--frames"},
      {{"--width", "159"}, "--width"},
      {{"--width", "7681"}, "--width"},
      {{"--width", "0x500"}, "--width"},
      {{"--width", "-1280"}, "--width"},
      {{"--height", "89"}, "--height"},
      {{"--height", "4321"}, "--height"},
      {{"--height", "720abc"}, "--height"},
      {{"--height", "0720"}, "--height"},
      {{"--autoplay", "--character", "0x2"}, "--character"},
      {{"--autoplay", "--character", "+3"}, "--character"},
      {{"--autoplay", "--design", "0x5"}, "--design"},
      {{"--autoplay", "--design", "5,013"}, "--design"},
  };
  for (const NumberArgs& c : refused) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    int exitCode = 0;
    std::string errors;
    EXPECT_FALSE(Parse(c.args, exitCode, &errors).has_value());
    EXPECT_NE(exitCode, 0);
    // Only the option's name is looked for, so the message can be reworded freely as long as it
    // says which option was wrong.
    EXPECT_NE(errors.find(c.option), std::string::npos) << errors;
  }

  // The ends of each range are numbers the game takes.
  int exitCode = -1;
  // The smallest width goes with the largest height here and the other way round below, so two
  // calls reach both ends of the ranges.
  std::optional<app::CommandLine> line = Parse({"--seed", "18446744073709551615", "--frames",
                                                "1000000000", "--width", "160", "--height", "4320"},
                                               exitCode);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->seed, 18446744073709551615u);
  EXPECT_EQ(line->frames, 1000000000);
  EXPECT_EQ(line->width, 160);
  EXPECT_EQ(line->height, 4320);
  line = Parse({"--seed", "0", "--frames", "0", "--width", "7680", "--height", "90"}, exitCode);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->seed, 0u);
  EXPECT_EQ(line->width, 7680);
  EXPECT_EQ(line->height, 90);
}

}  // namespace

namespace {

TEST(CommandLine, FamiliesFlagsOverTheSettingsFileOrLeaveItToIt) {
  const std::pair<std::vector<std::string>, std::optional<bool>> cases[] = {
      {{}, std::nullopt},
      {{"--families"}, true},
      {{"--no-families"}, false},
      {{"--headless", "--families", "--autoplay"}, true},
  };
  for (const auto& [args, families] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    int exitCode = -1;
    const std::optional<app::CommandLine> line = Parse(args, exitCode);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->families, families);
  }
  int exitCode = 0;
  EXPECT_FALSE(Parse({"--families", "--no-families"}, exitCode).has_value()) << "one or the other";
  EXPECT_NE(exitCode, 0);
}

}  // namespace
