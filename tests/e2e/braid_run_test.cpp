// The braid scenes as the bot plays them in the real game: the real scene files, art and input
// path. The run enters "BraidScene" the way the spa's Next does (the game state holds the design
// and girl), braids the whole design, decorates it and presses the decoration's last Next.
// Without a dress-up scene that Next opens the loading scene, which fails to load "DressUp"
// (logged) and goes back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/game_app.h"
#include "app/scene_screenshots.h"
#include "core/game_manager.h"
#include "e2e_support.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameLimit = 12000;

struct BraidPlay {
  std::vector<std::string> scenes;
  bool leftForDressUp = false;
  std::vector<fs::path> pictures;
  int hairColour = 0;
  int braidColour = 0;
};

/// Plays `design` from the braid scene to the decoration's last Next.
BraidPlay PlayBraids(int design, const fs::path& dir, game_log::LogCapture& log) {
  BraidPlay run;
  app::CommandLine line = e2e::HeadlessLine(dir / "player", kFrameLimit);
  line.screenshots = dir / "shots";
  line.designs = {design};
  if (std::getenv("GAME_KEEP_PICTURES") != nullptr) {
    line.width = 960;  // big enough to see the strands in the pictures kept to look at
    line.height = 540;
  }
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  if (game == nullptr) return run;
  const engine::Subscription sceneWatch = game->world().scenes().sceneLoaded.Subscribe(
      [&run](const engine::Scene& scene) { run.scenes.push_back(scene.name); });
  if (!game->Start()) return run;
  game->Tick();
  core::GameManager& state = core::GameManager::Instance();
  state.DesignNo = design;
  state.characterNum = 3;
  game->world().scenes().LoadScene("BraidScene");
  while (game->Tick()) {
    // With a dress-up scene the decoration opens it; without one the loading scene tries it.
    if (run.scenes.back() == "DressUp" || log.Contains("scene 'DressUp' couldn't be loaded")) {
      run.leftForDressUp = true;
      break;
    }
  }
  run.hairColour = state.HairColor;
  run.braidColour = state.BriadColor;
  // The pictures are written by a thread of their own; the run stopped before its end.
  if (app::SceneScreenshots* shots = game->screenshots()) shots->Flush();
  for (const auto& entry : fs::directory_iterator(dir / "shots"))
    run.pictures.push_back(entry.path());
  // GAME_KEEP_PICTURES=DIR keeps the run's pictures to look at.
  if (const char* keep = std::getenv("GAME_KEEP_PICTURES")) {
    std::error_code ec;
    fs::create_directories(fs::path(keep) / ("design" + std::to_string(design)), ec);
    fs::copy(dir / "shots", fs::path(keep) / ("design" + std::to_string(design)),
             fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
  }
  return run;
}

class BraidRun : public ::testing::TestWithParam<int> {};

TEST_P(BraidRun, BraidedDecoratedAndOnToTheDressUp) {
  const int design = GetParam();
  test_support::TempDir dir;
  game_log::LogCapture log;
  const BraidPlay run = PlayBraids(design, dir.path(), log);
  ASSERT_TRUE(run.leftForDressUp) << "the decoration's last Next was never pressed";
  const auto braid = std::find(run.scenes.begin(), run.scenes.end(), "BraidScene");
  ASSERT_NE(braid, run.scenes.end());
  const std::vector<std::string> after(braid, run.scenes.end());
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[1], "BraidDecoration");
  EXPECT_TRUE(after[2] == "DressUp" || after[2] == "Loading") << after[2];
  EXPECT_TRUE(log.Contains(R"({"Braids Making Scene":"Completed"})"));
  EXPECT_TRUE(log.Contains("Load nxt scene"));
  // The pins went on: "HairPins" is kept for the dress-up with the two pins left.
  EXPECT_TRUE(log.Contains("Deleted"));
  EXPECT_NE(run.hairColour, 8);
  EXPECT_NE(run.braidColour, 8);
  int sides = 0, looks = 0;
  for (const fs::path& p : run.pictures) {
    const std::string name = p.filename().string();
    if (name.find("_side") != std::string::npos) ++sides;
    if (name.find("BraidDecoration_look") != std::string::npos) ++looks;
  }
  EXPECT_GE(sides, 1) << "a picture of each finished side";
  EXPECT_EQ(looks, 1) << "a picture of the decorated look";
  for (const game_log::Line& l : log.Lines())
    EXPECT_FALSE(l.level == game_log::Level::Error &&
                 l.text.find("Resources:") != std::string::npos)
        << l.text;
}

// The whole loop from the splash: the bot picks designs 5, 1 and 13 in the menu and plays each
// through the spa, the braids and the decoration back to the menu. It needs the spa scene; a
// build without it skips (the run above covers the braid scenes on their own).
TEST(BraidLoop, DesignsFiveOneAndThirteenFromTheSplashThroughSpaAndBraids) {
  test_support::TempDir dir;
  game_log::LogCapture log;
  app::CommandLine line = e2e::HeadlessLine(dir.path() / "player", 60000);
  line.designs = {5, 1, 13};
  line.character = 3;
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_NE(game, nullptr);
  std::vector<std::string> scenes;
  std::vector<int> designs;
  const engine::Subscription sceneWatch =
      game->world().scenes().sceneLoaded.Subscribe([&](const engine::Scene& scene) {
        scenes.push_back(scene.name);
        if (scene.name == "BraidScene") designs.push_back(core::GameManager::Instance().DesignNo);
      });
  ASSERT_TRUE(game->Start());
  if (!game->world().scenes().HasScene("HairSpa"))
    GTEST_SKIP() << "this build has no \"HairSpa\" scene yet";
  while (game->Tick() && game->bot()->outcome() == app::AutoplayBot::Outcome::Playing) {
  }
  EXPECT_EQ(game->bot()->outcome(), app::AutoplayBot::Outcome::Done) << game->bot()->stepName();
  EXPECT_EQ(designs, (std::vector<int>{5, 1, 13}));
  // Each play: the spa, then the braids, then the decoration, then on (dress-up or loading).
  const std::map<std::string, std::set<std::string>> next = {
      {"HairSpa", {"BraidScene"}},
      {"BraidScene", {"BraidDecoration"}},
      {"BraidDecoration", {"DressUp", "Loading"}}};
  for (size_t i = 0; i + 1 < scenes.size(); ++i) {
    const auto it = next.find(scenes[i]);
    if (it != next.end()) {
      EXPECT_TRUE(it->second.count(scenes[i + 1]))
          << scenes[i] << " was followed by " << scenes[i + 1];
    }
  }
  EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "BraidDecoration"), 3);
}

INSTANTIATE_TEST_SUITE_P(Families, BraidRun, ::testing::Values(5, 1, 13),
                         [](const ::testing::TestParamInfo<int>& row) {
                           return "Design" + std::to_string(row.param);
                         });

}  // namespace
