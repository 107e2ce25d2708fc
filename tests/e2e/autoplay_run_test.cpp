// The game from its first frame, as a player sees it: the real scenes and data, the real input
// path, the software renderer at a small size, a simulated clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "app/scene_screenshots.h"
#include "e2e_support.h"
#include "core/game_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/image_codec.h"
#include "platform/store/key_value_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e::LoadingEntry;

// Comfortably more than the ~9,400 frames the bot needs for one play through every scene; a run
// that gets nowhere ends here.
constexpr int kFrameLimit = 14000;
// Frames played on after the bot is finished: the loading scene tries to open the next scene.
constexpr int kFramesAfterBot = 60;

// Plays until the bot is finished (done or stuck) and a little beyond; false when the run
// ended first.
bool PlayUntilTheBotIsFinished(app::GameApp& game) {
  int after = -1;
  while (game.Tick()) {
    if (after < 0 && game.bot()->outcome() != app::AutoplayBot::Outcome::Playing) after = 0;
    if (after >= 0 && ++after >= kFramesAfterBot) return true;
  }
  return false;
}

bool HasErrorWith(const game_log::LogCapture& log, std::string_view fragment) {
  for (const game_log::Line& line : log.Lines())
    if (line.level == game_log::Level::Error && line.text.find(fragment) != std::string::npos)
      return true;
  return false;
}

// Share of sampled pixels whose colour differs clearly between two pictures of one size.
double ShareOfPixelsThatDiffer(const render::RgbaImage& a, const render::RgbaImage& b) {
  int differ = 0, sampled = 0;
  for (int y = 0; y < a.height; y += 5)
    for (int x = 0; x < a.width; x += 5) {
      const render::RgbaImage::Pixel p = a.At(x, y), q = b.At(x, y);
      ++sampled;
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48) ++differ;
    }
  return sampled ? static_cast<double>(differ) / sampled : 0.0;
}

TEST(AutoplayRun, PlaysFromTheSplashThroughTheSpaOfDesign13ToItsNext) {
  test_support::TempDir dir;
  game_log::LogCapture log;
  app::CommandLine line = e2e::HeadlessLine(dir / "player", kFrameLimit);
  line.screenshots = dir / "shots";
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_NE(game, nullptr);
  std::optional<LoadingEntry> atLoading;
  const engine::Subscription loadingWatch =
      game->world().scenes().sceneLoaded.Subscribe([&](const engine::Scene& scene) {
        if (scene.name != "Loading" || atLoading) return;
        const core::GameManager& state = core::GameManager::Instance();
        atLoading = LoadingEntry{state.DesignNo, state.characterNum, state.ScenetoLoad};
      });
  ASSERT_TRUE(game->Start());

  ASSERT_TRUE(PlayUntilTheBotIsFinished(*game))
      << "the run ended with the bot at '" << game->bot()->stepName() << "'";
  EXPECT_EQ(game->bot()->outcome(), app::AutoplayBot::Outcome::Done)
      << "stuck at '" << game->bot()->stepName() << "'";
  EXPECT_TRUE(log.Contains("autoplay: done, 1 play(s) over (design 13)"));
  // Each gesture kind went through the input path and did what the bot waited for.
  EXPECT_GE(log.Count("autoplay: swipe Canvas/DesignScroll forward"), 2);
  EXPECT_GE(log.Count("autoplay: swipe Canvas/DesignScroll back"), 2);
  EXPECT_GE(log.Count("autoplay: press Canvas/NextButton"), 1);

  // The spa's Next, the braid scene's, the decoration's two (on to the pins, then on) and the
  // dress-up's three (to the make-over, to the photo, the finished look).
  EXPECT_EQ(log.Count("autoplay: press Canvas/NextBtn"), 7);

  const std::vector<std::string>& history = game->world().scenes().history();
  // The play is over when the menu shows again: the spa's Next opened the braid scene, the
  // decoration's the dress-up, whose reward went back to the menu.
  ASSERT_GE(history.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(history.begin(), history.begin() + 8),
            (std::vector<std::string>{"Splash", "DesignSelection", "Loading", "HairSpa", "BraidScene",
                                      "BraidDecoration", "DressUp", "DesignSelection"}));

  ASSERT_TRUE(atLoading.has_value());
  EXPECT_EQ(atLoading->designNo, app::AutoplayBot::kDesign);
  EXPECT_EQ(atLoading->characterNum, app::AutoplayBot::kCharacter);
  EXPECT_EQ(atLoading->scenetoLoad, "HairSpa");

  // The finished look paid its coins.
  EXPECT_GE(game->world().prefs().GetInt("TotalCoins"), 20);
  EXPECT_TRUE(game->Tick());

  EXPECT_EQ(game->world().resources().MissingPaths(), std::vector<std::string>{});

  // A picture of each scene entered, each a real picture of the game's size showing its own
  // scene.
  ASSERT_NE(game->screenshots(), nullptr);
  std::vector<render::RgbaImage> pictures;
  for (const char* name :
       {"scene_000_Splash.png", "scene_001_DesignSelection.png", "scene_002_Loading.png"}) {
    SCOPED_TRACE(name);
    std::optional<render::RgbaImage> picture = render::DecodeFile(line.screenshots / name);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 480);
    EXPECT_EQ(picture->height, 270);
    // A blank or single-colour frame means nothing of the scene was drawn.
    std::set<uint32_t> colours;
    for (int y = 0; y < picture->height; y += 9)
      for (int x = 0; x < picture->width; x += 9) {
        const render::RgbaImage::Pixel p = picture->At(x, y);
        colours.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
      }
    EXPECT_GT(colours.size(), 8u);
    pictures.push_back(std::move(*picture));
  }
  EXPECT_GT(ShareOfPixelsThatDiffer(pictures[1], pictures[2]), 0.3)
      << "the loading scene's picture looks like the design menu";
}

// One design of each spa variant in turn (5, 1 and 13 are open on a fresh store), each played
// from the menu through every step of its spa to Next, with the test ads the demo shows; the
// picture the bot asks for after each step shows the hair changed from the step before, as a
// child must see it change.
TEST(AutoplayRun, PlaysEverySpaVariantStepByStepToItsNext) {
  test_support::TempDir dir;
  game_log::LogCapture log;
  app::CommandLine line = e2e::HeadlessLine(dir / "player", 3 * kFrameLimit);
  line.designs = {5, 1, 13};
  line.fakeAds = true;  // as run.sh's demo plays
  line.screenshots = dir / "shots";
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->Start());
  ASSERT_TRUE(PlayUntilTheBotIsFinished(*game)) << "the run ended with the bot at '" << game->bot()->stepName() << "'";
  EXPECT_EQ(game->bot()->outcome(), app::AutoplayBot::Outcome::Done) << "stuck at '" << game->bot()->stepName() << "'";
  // Each play: the spa's Next, the braid scene's, the decoration's two and the dress-up's three.
  EXPECT_EQ(log.Count("autoplay: press Canvas/NextBtn"), 21);
  EXPECT_EQ(log.Count("autoplay: scene 'DressUp': its player plays it"), 3);
  EXPECT_TRUE(log.Contains("Publisher stand-in: fake interstitial ad"))
      << "the demo's test ads play";
  EXPECT_EQ(game->world().resources().MissingPaths(), std::vector<std::string>{});

  struct Variant {
    int number;
    std::vector<std::string> steps;
  };
  const Variant variants[] = {
      {1, {"open", "shampooed", "showered", "dried", "combed"}},
      {2, {"leaves_picked", "turned", "shampooed", "showered", "dried", "combed"}},
      {3, {"shampooed", "showered", "dried", "combed", "straightened", "cut"}},
  };
  // The pictures are written by a thread of their own and the run has not ended yet.
  if (app::SceneScreenshots* writer = game->screenshots()) writer->Flush();
  std::vector<fs::path> shots;
  for (const fs::directory_entry& e : fs::directory_iterator(line.screenshots)) shots.push_back(e.path());
  std::sort(shots.begin(), shots.end());
  for (const Variant& v : variants) {
    std::optional<render::RgbaImage> before;
    for (const std::string& step : v.steps) {
      const std::string name = "_HairSpa" + std::to_string(v.number) + "_" + step + ".png";
      SCOPED_TRACE(name);
      const auto shot = std::find_if(shots.begin(), shots.end(), [&](const fs::path& p) {
        return p.filename().string().find(name) != std::string::npos;
      });
      ASSERT_NE(shot, shots.end()) << "no picture after this step";
      std::optional<render::RgbaImage> picture = render::DecodeFile(*shot);
      ASSERT_TRUE(picture.has_value());
      if (before) {
        EXPECT_GT(ShareOfPixelsThatDiffer(*before, *picture), 0.004) << "the step changed nothing visible";
      }
      before = std::move(picture);
    }
  }
}

TEST(AutoplayRun, GivesUpWithTheStepNamedWhenWhatItMustPressIsHiddenAndTheGameGoesOn) {
  test_support::TempDir dir;
  game_log::LogCapture log;
  const fs::path data = e2e::DataWithHiddenCharacter2(dir.path());
  ASSERT_FALSE(data.empty()) << "the menu has no Character2 any more; pick another object";
  app::CommandLine line = e2e::HeadlessLine(dir / "player", kFrameLimit);
  line.assets = data;
  line.frames = 800;  // the bot gives up near frame 680
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->Start());

  ASSERT_TRUE(PlayUntilTheBotIsFinished(*game));
  EXPECT_EQ(game->bot()->outcome(), app::AutoplayBot::Outcome::Stuck);
  EXPECT_TRUE(HasErrorWith(log, "autoplay: stuck at 'pick character 2'"));
  EXPECT_TRUE(log.Contains("'Canvas/CharacterRow/Character2' is hidden"));
  EXPECT_EQ(log.Count("autoplay: press Canvas/DesignScroll/DesignStrip/style13btn"), 0);
  // The bot stopped; the game did not: it runs to its frame limit, and the exit code tells a
  // script the playthrough broke.
  EXPECT_EQ(game->Run(), app::AutoplayBot::kExitStuck);
  EXPECT_EQ(game->framesRun(), line.frames);
  EXPECT_EQ(game->world().scenes().GetActiveScene().name, "DesignSelection");
}

// Without a network the game waits behind its no-internet panel, paused and silent, and the bot
// waits with it; a network that comes back is the other half, tested on the watch itself.
TEST(AutoplayRun, WithoutANetworkTheGameWaitsBehindItsPanel) {
  test_support::TempDir dir;
  game_log::LogCapture log;
  app::CommandLine line = e2e::HeadlessLine(dir / "player", 600);
  line.online = false;
  line.offline = true;
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->Start());
  game->Run();
  EXPECT_TRUE(log.Contains("Not Connnected"));
  const engine::GameObject* panel = game->world().FindByPath("ConnectionWatch/NoInternetPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(game->world().time().timeScale(), 0.0f);
  EXPECT_EQ(log.Count("autoplay: press Canvas/DesignScroll/DesignStrip/style13btn"), 0);
}

// The panel is on a canvas kept from the splash: whatever scene is paused beneath it, the panel
// is what the frame draws last, and a press on a girl of the menu under it picks nobody.
TEST(AutoplayRun, TheNoInternetPanelIsDrawnOverTheMenuAndTakesItsPresses) {
  test_support::TempDir dir;
  app::CommandLine line = e2e::HeadlessLine(dir / "player", 0);
  line.autoplay = false;
  line.online = false;
  line.offline = true;
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->Start());
  engine::World& world = game->world();
  for (int i = 0; i < 1200 && world.scenes().GetActiveScene().name != "DesignSelection"; ++i)
    ASSERT_TRUE(game->Tick());
  ASSERT_EQ(world.scenes().GetActiveScene().name, "DesignSelection");
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(game->Tick());
  const engine::GameObject* picture =
      world.FindByPath("ConnectionWatch/NoInternetPanel/Board/Picture");
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(picture->activeInHierarchy());

  render::DrawList frame;
  render::BuildDrawList(world, [](const engine::Sprite&) { return engine::Vec2{64, 64}; }, frame);
  ASSERT_FALSE(frame.commands.empty());
  EXPECT_EQ(frame.commands.back().sprite, picture->GetComponent<engine::Image>()->sprite.get())
      << "something of the menu is drawn over the no-internet panel";

  const int before = core::GameManager::Instance().characterNum;
  const engine::GameObject* girl = world.FindByPath("Canvas/CharacterRow/Character3");
  ASSERT_NE(girl, nullptr);
  const engine::Vec3 at = girl->GetComponentInParent<engine::Canvas>()->transform().InverseTransformPoint(
      girl->transform().position());
  const engine::Vec2 screen{at.x + engine::Camera::kDesignWidth / 2, at.y + engine::Camera::kDesignHeight / 2};
  world.input().PushPointerDown(screen);
  ASSERT_TRUE(game->Tick());
  world.input().PushPointerUp(screen);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(game->Tick());
  EXPECT_EQ(core::GameManager::Instance().characterNum, before) << "a girl was picked beneath the panel";
  EXPECT_NE(before, 3);
}

}  // namespace
