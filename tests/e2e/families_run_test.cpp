// A whole families-mode run from the splash, as the demo plays it: the bot passes the parental
// gate before the gallery's permission as a grown-up would and plays a design to its end, and
// the ads keep the families rules (no launch ad, the first full-screen ad only after the
// finished play, each one child-directed and closable after 5 s).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/game_app.h"
#include "e2e_support.h"
#include "platform/device/device_locator.h"
#include "platform/device/safe_file.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/frontend.h"
#include "platform/render/image_codec.h"
#include "publisher/mine_sdk_manager.h"
#include "publisher/native_stub/publisher_native_stub.h"
#include "support/temp_dir.h"

namespace {

TEST(FamiliesRun, TheBotPassesTheGateAndPlaysToTheEndWithoutALaunchAd) {
  test_support::TempDir dir;
  game_log::LogCapture log;
  const std::optional<app::CommandLine> line = e2e::ParsedLine(
      dir / "player",
      {"--families", "--fake-ads", "--design", "1", "--screenshots", (dir / "shots").string()});
  ASSERT_TRUE(line.has_value());
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(*line, "game");
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->Start());
  EXPECT_EQ(game->Run(), 0) << "every play played to the end";

  EXPECT_TRUE(log.Contains("game: families mode"));
  EXPECT_TRUE(log.Contains("families mode, what changed in the ads"));
  EXPECT_TRUE(log.Contains("parental gate: passed; opening Photo permission"));
  EXPECT_TRUE(log.Contains("gallery: saved " + (dir / "player" / "pictures").string()))
      << "the photo goes to the run's own pictures folder";
  EXPECT_FALSE(log.Contains("fake splash ad"));
  // The first full-screen ad comes at the end of the play, not before.
  size_t firstAd = std::string::npos, finishing = std::string::npos;
  const auto lines = log.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (firstAd == std::string::npos && lines[i].text.find("Publisher stand-in: fake") == 0)
      firstAd = i;
    if (finishing == std::string::npos && lines[i].text == "autoplay: step 'finish the look'")
      finishing = i;
  }
  ASSERT_NE(finishing, std::string::npos);
  ASSERT_NE(firstAd, std::string::npos) << "the test ads do come after the play";
  EXPECT_GT(firstAd, finishing) << "a full-screen ad before the play was finished";
  EXPECT_NE(lines[firstAd].text.find("child-directed, closable after 5 s"), std::string::npos)
      << lines[firstAd].text;
  for (const auto& l : lines) {
    EXPECT_EQ(l.text.find("families mode shows no app-open"), std::string::npos) << "none asked";
    if (l.text.find("Publisher stand-in: fake") == 0) {
      EXPECT_NE(l.text.find("child-directed"), std::string::npos) << l.text;
    }
  }
  bool gatePicture = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "shots"))
    gatePicture |=
        entry.path().filename().string().find("DressUp_parental_gate") != std::string::npos;
  EXPECT_TRUE(gatePicture) << "the demo shows the gate";
}

// What the player sees of a long test video the child chose: no close button for the first
// five seconds, then one in the corner, which closes the video without its reward; the press
// on it reaches nothing of the menu beneath (its developer-page button sits there).
TEST(FamiliesRun, TheTestVideoShowsItsCloseButtonAfterFiveSeconds) {
  test_support::TempDir dir;
  game_log::LogCapture log;
  const std::optional<app::CommandLine> line =
      e2e::ParsedLine(dir / "player", {"--families", "--fake-ads", "--frames", "100000"});
  ASSERT_TRUE(line.has_value());
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(*line, "game");
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->Start());
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(game->Tick());
  device::DeviceServices* services = device::CurrentDeviceServices();
  ASSERT_NE(services, nullptr);
  auto* stub = dynamic_cast<publisher::PublisherNativeStub*>(services->activity.get());
  ASSERT_NE(stub, nullptr);
  publisher::PublisherStubConfig config = stub->config();
  config.rewardedSeconds = 12;
  stub->SetConfig(config);
  int rewards = 0;
  publisher::MineSDKManager::Instance().ShowReward([&] { ++rewards; });

  render::Screen& screen = game->frontend().screen();
  // The close button's centre in the 480 x 270 picture (its place is given from the bottom left).
  using Stub = publisher::PublisherNativeStub;
  const int x = static_cast<int>((Stub::kCloseX + Stub::kCloseSize / 2) / 4);
  const int y = static_cast<int>((1080 - Stub::kCloseY - Stub::kCloseSize / 2) / 4);
  render::RgbaImage seen;
  auto buttonSeen = [&] {
    (void)screen.CaptureScreen();  // the frame itself, which the overlays are drawn over
    screen.DrawOverlays();
    seen = screen.CaptureScreen();
    const render::RgbaImage::Pixel p = seen.At(x + 12, y);  // beside the cross, on the button
    return p.r > 200 && p.g > 200 && p.b > 200;
  };
  for (int i = 0; i < 60 * 4; ++i) ASSERT_TRUE(game->Tick());
  EXPECT_FALSE(buttonSeen()) << "at 4 s";
  for (int i = 0; i < 70; ++i) ASSERT_TRUE(game->Tick());
  EXPECT_TRUE(buttonSeen()) << "at 5 s";
  if (const char* keep = std::getenv("GAME_KEEP_PICTURE")) {
    const auto png = render::EncodePng(seen);
    (void)device::WriteFileReplacing(keep, png);
  }
  game->world().input().PushPointerDown({Stub::kCloseX + 70, Stub::kCloseY + 70});
  ASSERT_TRUE(game->Tick());
  game->world().input().PushPointerUp({Stub::kCloseX + 70, Stub::kCloseY + 70});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->Tick());
  EXPECT_FALSE(stub->ShowingAd().has_value());
  EXPECT_EQ(rewards, 0) << "closed early: no reward";
  EXPECT_FALSE(log.Contains("Developer page"))
      << "the press went through the ad to the menu's button";
  EXPECT_EQ(game->world().time().timeScale(), 1.0f) << "and the game plays on";
}

// A settings file whose "familiesMode" is not true or false: the game says so and runs in
// families mode, never in the default mode by accident; the command line still decides over it.
TEST(FamiliesRun, AWrongTypeInTheSettingsFileMeansFamiliesMode) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--frames", "5"}, "game: families mode"},
      {{"--frames", "5", "--no-families"}, "game: default mode (command line)"},
  };
  for (const auto& [args, expected] : cases) {
    SCOPED_TRACE(expected);
    test_support::TempDir dir;
    const std::filesystem::path source = GAME_SOURCE_DATA_DIR;
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data / "config");
    for (const auto& entry : std::filesystem::directory_iterator(source))
      if (entry.path().filename() != "config")
        std::filesystem::create_directory_symlink(entry.path(), data / entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(source / "config"))
      std::filesystem::copy_file(entry.path(), data / "config" / entry.path().filename());
    std::ofstream(data / "config" / "app.json", std::ios::trunc)
        << R"({"productName": "Braid Salon Spa", "familiesMode": "yes"})";
    game_log::LogCapture log;
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--assets", data.string()});
    const std::optional<app::CommandLine> line = e2e::ParsedLine(dir / "player", all);
    ASSERT_TRUE(line.has_value());
    std::unique_ptr<app::GameApp> game = app::GameApp::Make(*line, "game");
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Start());
    game->Run();
    EXPECT_TRUE(log.Contains("\"familiesMode\" must be true or false, found string"));
    EXPECT_TRUE(log.Contains(expected));
  }
}

}  // namespace
