// A whole families-mode run from the splash, as the demo plays it: the bot passes the parental
// gate in the design menu as a grown-up would and plays a design to its end, and the ads keep
// the families rules (no launch ad, the first full-screen ad only after the finished play,
// each one child-directed and closable after 5 s).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/game_app.h"
#include "e2e_support.h"
#include "platform/log/log.h"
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
  EXPECT_TRUE(log.Contains("parental gate: passed; opening Store page"));
  EXPECT_FALSE(log.Contains("fake splash ad"));
  // The first full-screen ad comes at the end of the play, not before.
  size_t firstAd = std::string::npos, finishing = std::string::npos;
  const auto lines = log.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (firstAd == std::string::npos && lines[i].text.find("Publisher stand-in: fake") == 0) firstAd = i;
    if (finishing == std::string::npos && lines[i].text == "autoplay: step 'finish the look'") finishing = i;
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
    gatePicture |= entry.path().filename().string().find("DesignSelection_parental_gate") != std::string::npos;
  EXPECT_TRUE(gatePicture) << "the demo shows the gate";
}

}  // namespace
