// The whole game, every design, from a fresh store: `--design all` as the demo plays it (test
// ads), watched frame by frame. Each play must go through its own spa variant and every play
// scene back to the menu, pay what the reward pop-up says, and open in the menu what the
// completion table promises, with no design or girl played before the game has opened her.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/contact_sheet.h"
#include "app/game_app.h"
#include "core/design_unlocks.h"
#include "core/game_manager.h"
#include "e2e_support.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/store/key_value_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace du = core::design_unlocks;

// The spa variant each design plays: leaves and a turn for 1, 4 and 7, the straightener and the
// scissors for 12 to 14, the hair clip for the others.
int SpaVariantOf(int design) {
  if (design == 1 || design == 4 || design == 7) return 2;
  if (design >= 12 && design <= 14) return 3;
  return 1;
}

std::string DesignLockPath(int design) {
  return "Canvas/DesignScroll/DesignStrip/style" + std::to_string(design) + "btn/style" +
         std::to_string(design) + "btnLock";
}
std::string GirlLockPath(int girl) {
  return "Canvas/CharacterRow/Character" + std::to_string(girl) + "/char" + std::to_string(girl) +
         "Lock";
}

bool Shows(engine::World& world, const std::string& path) {
  const engine::GameObject* object = world.FindByPath(path);
  return object != nullptr && object->activeInHierarchy();
}

struct CoinChange {
  size_t play;  // plays begun when it came
  std::string scene;
  int by;
  int total;
};

// What the menu showed on one visit, once its locks were read.
struct MenuVisit {
  size_t playsBefore;
  std::set<int> lockedDesigns;
  std::set<int> lockedGirls;
};

TEST(EveryDesign, PlaysAllFourteenInAnOrderTheUnlocksAllowFromAFreshStore) {
  test_support::TempDir dir;
  game_log::LogCapture log;
  std::optional<app::CommandLine> line = e2e::ParsedLine(
      dir / "player", {"--design", "all", "--fake-ads", "--screenshots", (dir / "shots").string()});
  ASSERT_TRUE(line.has_value());
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(*line, "game");
  ASSERT_NE(game, nullptr);
  engine::World& world = game->world();
  ASSERT_TRUE(game->Start());

  std::vector<CoinChange> coins;
  std::vector<MenuVisit> visits;
  std::map<size_t, int> spaVariants;  // play index -> the variant root that showed
  int coinsBefore = 0;
  int sceneHandle = -1, framesInScene = 0;
  // A generous bound: the run takes about 100,000 frames.
  for (int frame = 0; frame < 200000 && game->Tick(); ++frame) {
    const size_t plays = game->bot()->plays().size();
    const engine::Scene& scene = world.scenes().GetActiveScene();
    if (scene.handle != sceneHandle) {
      sceneHandle = scene.handle;
      framesInScene = 0;
    }
    ++framesInScene;
    if (const int now = world.prefs().GetInt("TotalCoins"); now != coinsBefore) {
      coins.push_back({plays, scene.name, now - coinsBefore, now});
      coinsBefore = now;
    }
    // The menu has read every lock key by its tenth frame; the spa has picked its variant.
    if (framesInScene != 10) continue;
    if (scene.name == "DesignSelection") {
      MenuVisit visit{plays, {}, {}};
      for (int design : du::kDesigns)
        if (Shows(world, DesignLockPath(design))) visit.lockedDesigns.insert(design);
      for (int girl = 1; girl <= 6; ++girl)
        if (Shows(world, GirlLockPath(girl))) visit.lockedGirls.insert(girl);
      visits.push_back(visit);
    } else if (scene.name == "HairSpa") {
      for (int v = 1; v <= 3; ++v)
        if (Shows(world, "Canvas/SpaScene" + std::to_string(v))) spaVariants[plays - 1] = v;
    }
  }

  // No step got stuck, and the game quit on its own when the bot was done.
  const app::AutoplayBot& bot = *game->bot();
  ASSERT_EQ(bot.outcome(), app::AutoplayBot::Outcome::Done)
      << "stuck at '" << bot.stepName() << "'";
  EXPECT_EQ(game->Run(), 0);
  EXPECT_EQ(log.Count("autoplay: stuck"), 0);
  EXPECT_EQ(world.resources().MissingPaths(), std::vector<std::string>{});

  const std::vector<app::PlayRecord>& plays = bot.plays();
  ASSERT_EQ(plays.size(), du::kDesigns.size());
  std::set<int> played, girls;
  const std::vector<std::string> scenes{"Loading", "HairSpa", "BraidScene", "BraidDecoration",
                                        "DressUp"};
  for (size_t i = 0; i < plays.size(); ++i) {
    const app::PlayRecord& play = plays[i];
    SCOPED_TRACE("play " + std::to_string(i + 1) + ", design " + std::to_string(play.design));
    EXPECT_TRUE(play.over);
    EXPECT_EQ(play.scenes, scenes);
    EXPECT_EQ(spaVariants[i], SpaVariantOf(play.design));
    EXPECT_GT(play.gameSeconds, 30.0);
    // A locked design comes only after the design that opens it was played.
    if (const std::optional<du::Unlock> opener = du::Opening(play.design)) {
      EXPECT_TRUE(played.contains(opener->finished)) << "opened by " << opener->finished;
    }
    EXPECT_TRUE(played.insert(play.design).second) << "played twice";
    girls.insert(play.character);
    if (i > 0) {
      EXPECT_NE(play.character, plays[i - 1].character) << "the girl did not change";
    }
  }
  EXPECT_EQ(girls, (std::set<int>{1, 2, 3, 4, 5, 6})) << "every girl had her turn";

  // The menu, at each visit, showed locked exactly what no finished play had opened yet, and
  // no play picked a design or a girl whose lock it showed.
  ASSERT_EQ(visits.size(), plays.size() + 1);
  for (const MenuVisit& visit : visits) {
    SCOPED_TRACE("menu after " + std::to_string(visit.playsBefore) + " play(s)");
    std::set<int> stillLocked;
    for (const du::Unlock& u : du::kOnCompletion) {
      const bool opened =
          std::any_of(plays.begin(), plays.begin() + static_cast<long>(visit.playsBefore),
                      [&](const app::PlayRecord& p) { return p.design == u.finished; });
      if (!opened) stillLocked.insert(u.opens);
    }
    EXPECT_EQ(visit.lockedDesigns, stillLocked);
    if (visit.playsBefore == 0) {
      EXPECT_EQ(visit.lockedGirls, (std::set<int>{4, 5, 6}));
    }
    if (visit.playsBefore < plays.size()) {
      const app::PlayRecord& next = plays[visit.playsBefore];
      EXPECT_FALSE(visit.lockedDesigns.contains(next.design));
      EXPECT_FALSE(visit.lockedGirls.contains(next.character));
    }
  }
  EXPECT_TRUE(visits.back().lockedDesigns.empty());
  EXPECT_TRUE(visits.back().lockedGirls.empty()) << "the free-girl offer opened every girl";

  // Coins: 20 for each completion, in the dress-up, and 40 for each video reward the bot took;
  // nothing else moves the balance. Each play is paid from its dress-up to the next's.
  std::vector<int> completionsOf(plays.size(), 0), videosOf(plays.size(), 0);
  int completions = 0, videos = 0;
  for (const CoinChange& c : coins) {
    SCOPED_TRACE("coins to " + std::to_string(c.total) + " in " + c.scene);
    ASSERT_GE(c.play, 1u);
    // The publisher's video pays when it closes, which may be back in the menu, or in the next
    // play's loading before its dress-up.
    size_t owner = c.play - 1;
    if (c.scene != "DressUp" && owner > 0 && completionsOf[owner] == 0) --owner;
    if (c.by == 20) {
      EXPECT_EQ(c.scene, "DressUp");
      ++completionsOf[owner];
      ++completions;
    } else {
      EXPECT_EQ(c.by, 40);
      ++videosOf[owner];
      ++videos;
    }
    EXPECT_EQ(c.total, 20 * completions + 40 * videos);
  }
  EXPECT_EQ(videos, log.Count("PlayerPref coins wala = "));
  EXPECT_GT(videos, 0) << "the bot took no video reward";
  for (size_t i = 0; i < plays.size(); ++i) {
    SCOPED_TRACE("play " + std::to_string(i + 1));
    EXPECT_EQ(completionsOf[i], 1);
    EXPECT_EQ(plays[i].coins, 20 * completionsOf[i] + 40 * videosOf[i]);
  }
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 20 * 14 + 40 * videos);

  // The summary: a line per design, and the totals.
  const std::vector<std::string> summary = bot.Summary();
  ASSERT_EQ(summary.size(), plays.size() + 1);
  EXPECT_NE(summary[0].find("autoplay: design 1 (girl 2): 5 scenes passed, "), std::string::npos)
      << summary[0];
  EXPECT_NE(summary.back().find("14 play(s), 70 scenes passed"), std::string::npos)
      << summary.back();

  // The contact sheet: a cell per play, each holding that play's photo and its design's card.
  ASSERT_EQ(game->contactSheet(), dir / "shots" / app::ContactSheet::kFileName);
  const std::optional<render::RgbaImage> sheet = render::DecodeFile(game->contactSheet());
  ASSERT_TRUE(sheet.has_value());
  std::vector<int> designs;
  for (const app::PlayRecord& play : plays) designs.push_back(play.design);
  const std::vector<app::SheetCell> cells =
      app::ContactSheet::Cells(designs, dir / "player", GAME_SOURCE_DATA_DIR, 0);
  const render::RgbaImage expected = app::ContactSheet::Compose(cells);
  EXPECT_EQ(sheet->width, expected.width);
  EXPECT_EQ(sheet->height, expected.height);
  EXPECT_EQ(sheet->pixels, expected.pixels);
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE("design " + std::to_string(cells[i].design));
    EXPECT_FALSE(cells[i].look.empty()) << "kept no photo";
    EXPECT_FALSE(cells[i].card.empty());
    if (i > 0) {
      EXPECT_NE(cells[i].look.pixels, cells[i - 1].look.pixels)
          << "the same photo as the play before";
    }
  }
}

}  // namespace

// The publisher's video of the last play's No-thanks pays after the menu is back; the run waits
// for it, so the summary and the store agree on what the plays earned.
TEST(EveryDesign, TheLastPlaysVideoRewardIsCountedBeforeTheRunEnds) {
  test_support::TempDir dir;
  game_log::LogCapture log;
  std::optional<app::CommandLine> line =
      e2e::ParsedLine(dir / "player", {"--design", "5,1", "--fake-ads"});
  ASSERT_TRUE(line.has_value());
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(*line, "game");
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->Start());
  EXPECT_EQ(game->Run(), 0);
  const std::vector<app::PlayRecord>& plays = game->bot()->plays();
  ASSERT_EQ(plays.size(), 2u);
  // The first play watched the double reward, the second left with No-thanks and its video.
  EXPECT_EQ(log.Count("PlayerPref coins wala = "), 2);
  EXPECT_EQ(plays[0].coins, 60);
  EXPECT_EQ(plays[1].coins, 60);
  EXPECT_EQ(game->world().prefs().GetInt("TotalCoins"), 120);
  EXPECT_NE(game->bot()->Summary().back().find("120 coins; 120 in the store"), std::string::npos);
}
