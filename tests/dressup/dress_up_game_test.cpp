// The dress-up scene in the whole game: the real scene file, art and services, played by the
// game's own bot through the real input path. The scenes before it are another module's; the
// run goes to "DressUp" straight from the design menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "app/scene_screenshots.h"
#include "braid/braid_decoration.h"
#include "core/stored_keys.h"
#include "dressup/dress_up.h"
#include "photo/look_album.h"
#include "platform/autoplay/screen_point.h"
#include "platform/autoplay/step_pictures.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/screen_capture.h"
#include "platform/store/key_value_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Active(app::GameApp& game) { return game.world().scenes().GetActiveScene().name; }

/// The game without a window, at 640 x 360, online, keeping its data in `data`.
app::CommandLine Headless(const fs::path& data) {
  app::CommandLine line;
  line.headless = true;
  line.online = true;
  line.dataDir = data;
  line.width = 640;
  line.height = 360;
  return line;
}

/// Where a button is drawn on the screen, and how it looks there.
struct DrawnButton {
  const char* path;
  engine::Vec2 centre;  // in screen pixels, row 0 at the top
};

/// The share of the pixels about `button`'s centre that look in `photo` as they do on `screen`.
double LooksLike(const render::RgbaImage& photo, const render::RgbaImage& screen, const DrawnButton& button) {
  int same = 0, all = 0;
  for (int dy = -12; dy <= 12; dy += 2) {
    for (int dx = -12; dx <= 12; dx += 2) {
      const int x = static_cast<int>(button.centre.x) + dx, y = static_cast<int>(button.centre.y) + dy;
      const render::RgbaImage::Pixel a = photo.At(x, y), b = screen.At(x, y);
      const int apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      same += apart < 24 ? 1 : 0;
      ++all;
    }
  }
  return static_cast<double>(same) / all;
}

TEST(DressUpInTheGame, TheBotDressesHerTakesHerPhotoAndCollectsTheReward) {
  test_support::TempDir data, shots, gallery;
  game_log::LogCapture log;
  // GAME_DRESSUP_SHOTS keeps the pictures where a developer can look at them.
  const char* keep = std::getenv("GAME_DRESSUP_SHOTS");
  app::CommandLine line = Headless(data.path());
  line.autoplay = true;
  line.screenshots = keep ? fs::path(keep) : shots.path();
  line.picturesDir = gallery.path();
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->Start());
  bool entered = false, left = false;
  // The photo stage as she sees it before the photo, with the game's Home and Next on it.
  render::RgbaImage stage;
  std::vector<DrawnButton> buttons{{"Canvas/Home", {}}, {"Canvas/NextBtn", {}}};
  const auto shows = [&](const char* path) {
    const engine::GameObject* o = game->world().FindByPath(path);
    return o != nullptr && o->activeInHierarchy();
  };
  for (int frame = 0; frame < 20000 && !left && game->Tick(); ++frame) {
    if (!entered && Active(*game) == "DesignSelection") {
      game->world().scenes().LoadScene("DressUp");
      entered = true;
    } else if (entered && Active(*game) == "DesignSelection") {
      left = true;
    } else if (stage.empty() && entered && shows("Canvas/PhotoSession") && shows("Canvas/Home") &&
               shows("Canvas/NextBtn") && !shows("Canvas/FramesPopUps") && !shows("Canvas/PanelForCapture")) {
      stage = render::CaptureScreen(game->world());
      for (DrawnButton& button : buttons) {
        const std::optional<engine::Vec2> at = autoplay::ScreenPointOf(*game->world().FindByPath(button.path));
        ASSERT_TRUE(at);
        // Design units (1920 x 1080, origin bottom left) to the picture's pixels.
        button.centre = {at->x * stage.width / 1920.0f, (1080.0f - at->y) * stage.height / 1080.0f};
      }
    }
  }
  ASSERT_TRUE(entered);
  EXPECT_TRUE(left) << "the bot did not finish the look; stuck at '" << game->bot()->stepName() << "'";
  EXPECT_NE(game->bot()->outcome(), app::AutoplayBot::Outcome::Stuck) << game->bot()->stepName();

  store::KeyValueStore& prefs = game->world().prefs();
  // 20 for the finished look, 40 for the double-reward video; leaving afterwards plays none.
  EXPECT_EQ(prefs.GetInt(core::stored_keys::kTotalCoins), 60);
  // The double reward filled the bar: her girl on offer is free now, and the count starts over.
  EXPECT_EQ(prefs.GetFloat(core::stored_keys::kPlayTime), 0.0f);
  // The photo: in the data folder's share pictures, the size of the screen, and in the album.
  // It and the one kept in the gallery show her in her frame, not the game's buttons over her.
  ASSERT_FALSE(stage.empty()) << "the photo stage was never seen";
  const auto photoOfHer = [&](const fs::path& file) {
    SCOPED_TRACE(file.string());
    const auto photo = render::DecodeFile(file);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 640);
    EXPECT_EQ(photo->height, 360);
    for (const DrawnButton& button : buttons)
      EXPECT_LT(LooksLike(*photo, stage, button), 0.5) << button.path << " is in the photo";
  };
  const fs::path shares = data.path() / "Plumwick";
  int pictures = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(shares)) {
    ++pictures;
    photoOfHer(entry.path());
  }
  EXPECT_EQ(pictures, 1);
  int kept = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(gallery.path())) {
    if (!entry.is_regular_file()) continue;
    ++kept;
    photoOfHer(entry.path());
  }
  EXPECT_EQ(kept, 1);
  const photo::LookAlbum album(data.path());
  ASSERT_EQ(album.looks().size(), 1u);
  EXPECT_EQ(album.looks()[0].design, 1);
  // Back in the design menu, the album shows the look just made.
  engine::GameObject* albumButton = game->world().FindByPath("Canvas/AlbumButton");
  ASSERT_NE(albumButton, nullptr);
  albumButton->GetComponent<engine::Button>()->Click();
  game->world().Extension<autoplay::StepPictures>().Request("DesignSelection_album");
  for (int i = 0; i < 3; ++i) game->Tick();
  game->screenshots()->Flush();  // written while the game plays on
  engine::GameObject* slot = game->world().FindByPath("Canvas/AlbumPage/Slot1/Picture");
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->activeInHierarchy());
  ASSERT_TRUE(slot->GetComponent<engine::Image>()->sprite);
  EXPECT_EQ(slot->GetComponent<engine::Image>()->sprite->width, photo::LookAlbum::kPictureWidth);
  for (const char* moment : {"DressUp_dressed", "DressUp_makeup", "DressUp_back", "DressUp_photo", "DressUp_reward", "DesignSelection_album"}) {
    bool found = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(line.screenshots))
      found = found || entry.path().filename().string().find(moment) != std::string::npos;
    EXPECT_TRUE(found) << "no picture of " << moment;
  }
  EXPECT_TRUE(game->world().resources().MissingPaths().empty())
      << "a picture or sound is missing: " << game->world().resources().MissingPaths().front();
}

// A double tap on the decoration's last Next: its second tap lands in the dress-up's first
// frames, where the dress-up's own Next lies under the finger. Her clothes must still come first.
TEST(DressUpInTheGame, ADoubleTapOnTheDecorationsNextOpensHerClothes) {
  test_support::TempDir data;
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(Headless(data.path()), "game");
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->Start());
  engine::World& world = game->world();
  for (int frame = 0; frame < 3000 && Active(*game) != "DesignSelection" && game->Tick(); ++frame) {
  }
  ASSERT_EQ(Active(*game), "DesignSelection");
  world.scenes().LoadScene("BraidDecoration");
  for (int i = 0; i < 5; ++i) game->Tick();
  auto* decoration = world.FindObjectOfType<braid::BraidDecoration>();
  ASSERT_NE(decoration, nullptr);
  // Her colours and pins are done: the decoration's last Next shows.
  decoration->nxtcount = 1;
  engine::GameObject* next = decoration->NextBtn.Get();
  ASSERT_NE(next, nullptr);
  next->SetActive(true);
  const std::optional<engine::Vec2> at = autoplay::ScreenPointOf(*next);
  ASSERT_TRUE(at);
  const auto tap = [&] {
    world.input().PushPointerDown(*at);
    game->Tick();
    world.input().PushPointerUp(*at);
    game->Tick();
  };
  tap();
  // The dress-up comes in the frames after; the second tap follows 0.12 s after the first.
  for (int i = 0; i < 5; ++i) game->Tick();
  ASSERT_EQ(Active(*game), "DressUp");
  tap();
  for (int i = 0; i < 10; ++i) game->Tick();
  const auto* dressUp = world.FindObjectOfType<dressup::DressUp>();
  ASSERT_NE(dressUp, nullptr);
  EXPECT_EQ(dressUp->nxt, 0) << "the second tap went past her clothes";
  EXPECT_TRUE(dressUp->DressUpGrid.Get()->activeSelf());
}

int CountLines(const game_log::LogCapture& log, std::string_view fragment) {
  int n = 0;
  for (const game_log::Line& line : log.Lines()) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

// One design of each spa variant (1: design 5, 2: design 1, 3: design 13), each from the design
// menu through every play scene to the reward and back: the coins are those of three finished
// looks and of every video that paid.
TEST(DressUpInTheGame, ThreeDesignsFromTheSplashToTheCoinsAndBackToTheMenu) {
  test_support::TempDir data;
  game_log::LogCapture log;
  app::CommandLine line;
  line.headless = true;
  line.autoplay = true;
  line.online = true;
  line.dataDir = data.path();
  line.width = 480;
  line.height = 270;
  line.designs = {5, 1, 13};
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->Start());
  for (const char* scene : {"HairSpa", "BraidScene", "BraidDecoration", "DressUp"})
    if (!game->world().scenes().HasScene(scene)) GTEST_SKIP() << "this build has no scene " << scene << " yet";
  std::vector<std::string> entered;
  const engine::Subscription sceneWatch = game->world().scenes().sceneLoaded.Subscribe(
      [&](const engine::Scene& scene) { entered.push_back(scene.name); });
  for (int frame = 0; frame < 60000 && game->Tick(); ++frame) {
  }
  EXPECT_EQ(game->bot()->outcome(), app::AutoplayBot::Outcome::Done) << "stuck at '" << game->bot()->stepName() << "'";
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "DressUp"), 3);
  EXPECT_EQ(entered.back(), "DesignSelection");
  const int looks = CountLines(log, "Congratulations:");
  const int videos = CountLines(log, "PlayerPref coins wala");
  EXPECT_EQ(looks, 3);
  EXPECT_GE(videos, 2) << "the first and the third play watch the double-reward video";
  EXPECT_EQ(game->world().prefs().GetInt(core::stored_keys::kTotalCoins), 20 * looks + 40 * videos);
  EXPECT_EQ(photo::LookAlbum(data.path()).looks().size(), 3u);
}

}  // namespace
