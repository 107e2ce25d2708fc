// What the bot is told to play, through the command line, and how its run ends as a script sees
// it: the exit code, stderr and the log. The whole game runs headless in-process.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "e2e_support.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e::LoadingEntry;

struct GameRun {
  int exitCode = -1;
  int frames = 0;
  std::string stderrText;
  std::vector<LoadingEntry> plays;
  std::vector<std::string> history;
  std::map<std::string, int> storedAfter;
};

// One run of the game from the arguments a script passes, with these keys stored beforehand
// (a player's progress). `watch` keys are read back from the store at the end.
GameRun PlayGame(const test_support::TempDir& dir, const std::vector<std::string>& args,
            const std::map<std::string, int>& stored = {},
            const std::vector<std::string>& watch = {}, const fs::path& assets = {}) {
  GameRun run;
  std::optional<app::CommandLine> line = e2e::ParsedLine(dir / "player", args);
  if (!line) {
    ADD_FAILURE() << "the command line was refused";
    return run;
  }
  if (!assets.empty()) line->assets = assets;
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(*line, "game");
  if (!game) {
    ADD_FAILURE() << "no game";
    return run;
  }
  for (const auto& [key, value] : stored) game->world().prefs().SetInt(key, value);
  const engine::Subscription recording = e2e::RecordLoadingEntries(*game, run.plays);
  game->Start();
  testing::internal::CaptureStderr();
  run.exitCode = game->Run();
  run.stderrText = testing::internal::GetCapturedStderr();
  run.frames = game->framesRun();
  run.history = game->world().scenes().history();
  for (const std::string& key : watch) run.storedAfter[key] = game->world().prefs().GetInt(key);
  return run;
}

struct ChoiceCase {
  std::string name;
  std::vector<std::string> args;
  std::map<std::string, int> stored;
  int exitCode;
  std::vector<LoadingEntry> plays;
  // Said in the log, and on stderr when the run is refused.
  std::string said;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class AutoplayChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AutoplayChoices, PlaysWhatItIsToldAsAChildCould) {
  const ChoiceCase& c = GetParam();
  test_support::TempDir dir;
  game_log::LogCapture log;
  std::vector<std::string> watch;
  // A girl can be won at the end of a play (the reward's free girl), and a finished design opens
  // the next: the keys watched are those no play of the table can open.
  for (const char* key : {"style3btnLock", "style8btnLock"}) watch.emplace_back(key);
  const GameRun run = PlayGame(dir, c.args, c.stored, watch);

  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.plays.size(), c.plays.size());
  for (size_t i = 0; i < std::min(run.plays.size(), c.plays.size()); ++i) {
    SCOPED_TRACE("play " + std::to_string(i + 1));
    EXPECT_EQ(run.plays[i].designNo, c.plays[i].designNo);
    EXPECT_EQ(run.plays[i].characterNum, c.plays[i].characterNum);
    EXPECT_EQ(run.plays[i].scenetoLoad, "HairSpa");
  }
  EXPECT_TRUE(log.Contains(c.said)) << "the log does not say: " << c.said;
  if (c.exitCode == app::AutoplayBot::kExitRefused) {
    EXPECT_NE(run.stderrText.find(c.said), std::string::npos) << "stderr: " << run.stderrText;
    // Refused in the menu at its turn, before the finger touched anything there.
    EXPECT_EQ(run.history.back(), "DesignSelection");
    if (c.plays.empty()) {
      EXPECT_EQ(log.Count("autoplay: press"), 0);
    }
  }
  // Without --frames the run ends with the bot, long before the bot's own limits would (a play
  // from the menu through the spa, the braids, the decoration and the dress-up takes about
  // 9,400 frames).
  EXPECT_LT(run.frames, 12000 * std::max<size_t>(1, c.plays.size()));
  // The bot never unlocks anything: the keys are as they were.
  for (const auto& [key, value] : run.storedAfter) {
    const auto before = c.stored.find(key);
    EXPECT_EQ(value, before == c.stored.end() ? 0 : before->second) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoplayChoices,
    ::testing::Values(
        // Each design in turn, back to the menu after each.
        ChoiceCase{"ThreeDesignsInTurn",
                   {"--design", "5,1,13", "--character", "3"},
                   {},
                   0,
                   {{5, 3, "HairSpa"}, {1, 3, "HairSpa"}, {13, 3, "HairSpa"}},
                   "autoplay: done, 3 play(s) over (design 5, 1, 13)"},
        ChoiceCase{"LockedDesign",
                   {"--design", "3"},
                   {},
                   app::AutoplayBot::kExitRefused,
                   {},
                   "design 3 is locked: its lock 'style3btnLock' is not open in the store"},
        ChoiceCase{"LockedGirl",
                   {"--character", "5"},
                   {},
                   app::AutoplayBot::kExitRefused,
                   {},
                   "character 5 is locked: her lock 'char5Lock' is not open in the store"},
        // The first play is played; the second is refused when its turn comes.
        ChoiceCase{"LockedDesignInItsTurn",
                   {"--design", "5,3"},
                   {},
                   app::AutoplayBot::kExitRefused,
                   {{5, 2, "HairSpa"}},
                   "design 3 (play 2 of 2) is locked: its lock 'style3btnLock'"},
        // What the player's progress has opened is played like any other.
        ChoiceCase{"DesignAndGirlOpenInTheStore",
                   {"--design", "3", "--character", "5"},
                   {{"style3btnLock", 1}, {"char5Lock", 1}},
                   0,
                   {{3, 5, "HairSpa"}},
                   "autoplay: done, 1 play(s) over (design 3)"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) { return param.param.name; });

// The exit code tells a finished playthrough from a broken one, with or without --frames.
TEST(AutoplayExit, CodeTellsAFinishedRunFromAStuckOne) {
  struct Case {
    std::string name;
    bool hideCharacter2;
    std::vector<std::string> frames;
    int exitCode;
    int framesRun;  // 0: ends with the bot, before 20000 frames
  };
  const Case cases[] = {
      {"finished", false, {}, 0, 0},
      {"finished, then runs to its frame count", false, {"--frames", "20000"}, 0, 20000},
      {"stuck", true, {}, app::AutoplayBot::kExitStuck, 0},
      {"stuck, and runs to its frame count", true, {"--frames", "900"},
       app::AutoplayBot::kExitStuck, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    game_log::LogCapture log;
    const fs::path assets = c.hideCharacter2 ? e2e::DataWithHiddenCharacter2(dir.path()) : fs::path();
    ASSERT_TRUE(!c.hideCharacter2 || !assets.empty()) << "the menu has no Character2 any more";
    const GameRun run = PlayGame(dir, c.frames, {}, {}, assets);
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.framesRun > 0) {
      EXPECT_EQ(run.frames, c.framesRun);
    } else {
      EXPECT_LT(run.frames, 20000);
    }
    if (c.exitCode == app::AutoplayBot::kExitStuck) {
      EXPECT_TRUE(log.Contains("autoplay: stuck at 'pick character 2'"));
      EXPECT_NE(run.stderrText.find("autoplay: stuck at 'pick character 2'"), std::string::npos);
    } else {
      EXPECT_TRUE(log.Contains("autoplay: done"));
    }
  }
}

}  // namespace
