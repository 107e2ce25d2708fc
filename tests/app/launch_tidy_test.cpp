// A launch clears what writes killed in an earlier run left in every folder the game writes:
// the data folder (the promotion cache beside the store), the screenshots and contact sheet,
// the frame report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/command_line.h"
#include "app/game_app.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(LaunchTidy, RemovesTheLeftoversOfKilledWritesFromEveryFolderTheRunWrites) {
  test_support::TempDir data, shots, reports;
  const fs::path leftovers[] = {data / ".Lumaroo_MoreApps.json.tmp-999999-0",
                                shots / ".contact_sheet.png.tmp-999999-3",
                                reports / ".frames.json.tmp-999999-1"};
  for (const fs::path& file : leftovers) std::ofstream(file) << "half";
  std::ofstream(shots / "Splash.png") << "a whole picture";

  app::CommandLine line;
  line.headless = true;
  line.online = true;
  line.dataDir = data.path();
  line.screenshots = shots.path();
  line.reportFrames = reports / "frames.json";
  line.width = 480;
  line.height = 270;
  const std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_TRUE(game);

  for (const fs::path& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(shots / "Splash.png"));
}

}  // namespace
