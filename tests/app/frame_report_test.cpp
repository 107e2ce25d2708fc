// The frame report of a run (--report-frames) and the pictures written beside the frames.
#include "app/frame_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/scene_screenshots.h"
#include "platform/engine/world.h"
#include "platform/render/screen.h"
#include "platform/testing/test_world.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(FrameReport, PercentilesAreNearestRank) {
  std::vector<float> hundred;
  for (int i = 1; i <= 100; ++i) hundred.push_back(static_cast<float>(101 - i));  // unsorted
  struct Case {
    std::vector<float> values;
    double percent;
    double expected;
  } const cases[] = {
      {{}, 99, 0},       {{5}, 99, 5},      {{1, 2, 3, 4}, 50, 2}, {{4, 3, 2, 1}, 100, 4},
      {hundred, 99, 99}, {hundred, 50, 50}, {{7, 1}, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::FrameReport::Percentile(c.values, c.percent), c.expected)
        << c.values.size() << " values, p" << c.percent;
}

// A window's screen that says it spends `drawMs` drawing and `presentMs` showing each frame.
class PacedScreen final : public render::Screen {
 public:
  PacedScreen(double drawMs, double presentMs) : drawMs_(drawMs), presentMs_(presentMs) {}
  void DrawOverlays() override {}
  void Present() override {
    ++frames_;
    drawn_ += drawMs_ / 1000.0;
    presented_ += presentMs_ / 1000.0;
  }
  render::RgbaImage CaptureScreen() override { return {}; }
  bool SaveScreenshot(const std::filesystem::path&) override { return false; }
  void SetOverlay(std::function<void(render::OverlayPainter&)>) override {}
  void SetToastSource(std::function<std::vector<std::string>()>) override {}
  engine::Vec2 outputSize() const override { return {1280, 720}; }
  bool drawsEveryFrame() const override { return true; }
  int64_t framesDrawn() const override { return frames_; }
  double drawingSeconds() const override { return drawn_; }
  double presentingSeconds() const override { return presented_; }

 private:
  double drawMs_, presentMs_;
  int64_t frames_ = 0;
  double drawn_ = 0, presented_ = 0;
};

// The wait for the display is not the game's drawing: each is summed up on its own, and the
// whole frame holds both.
TEST(FrameReport, TimesTheDrawingApartFromShowingTheFrame) {
  test_support::TempDir reports;
  testing_support::TestWorld tw;
  PacedScreen screen(2.0, 14.0);
  const fs::path file = reports.path() / "frames.json";
  {
    app::FrameReport report(file, tw.world(), screen);
    for (int i = 0; i < 20; ++i) {
      report.BeforeTick();
      tw.Tick();
      report.AfterTick();
      screen.Present();
      report.AfterFrame();
    }
    ASSERT_TRUE(report.Write());
  }
  std::ifstream in(file);
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.contains("scenes") && report["scenes"].size() == 1u) << report.dump();
  const nlohmann::json& scene = report["scenes"][0];
  EXPECT_EQ(scene["draw"]["count"], 20);
  EXPECT_NEAR(scene["draw"]["p99_ms"].get<double>(), 2.0, 1e-6);
  EXPECT_EQ(scene["present"]["count"], 20);
  EXPECT_NEAR(scene["present"]["p50_ms"].get<double>(), 14.0, 1e-6);
  EXPECT_GE(scene["frame"]["p50_ms"].get<double>(), 16.0 - 1e-6);
}

// Ten seconds of the game from the splash into the design menu: every frame is counted once,
// either among its scene's frames or as the load of it, and the pictures taken on the way are
// all on disk once the run is over.
TEST(FrameReport, CountsEveryFrameOnceAndEveryLoad) {
  test_support::TempDir data, shots, reports;
  app::CommandLine line;
  line.headless = true;
  line.autoplay = true;
  line.online = true;
  line.frames = 600;
  line.dataDir = data.path();
  line.screenshots = shots.path();
  line.reportFrames = reports.path() / "frames.json";
  line.width = 480;
  line.height = 270;
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->Start());
  game->Run();

  std::ifstream in(line.reportFrames);
  ASSERT_TRUE(in) << "no report written";
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(report.is_discarded());
  const nlohmann::json& run = report["run"];
  EXPECT_EQ(run["frames"], 600);
  EXPECT_NEAR(run["game_seconds"].get<double>(), 10.0, 0.05);
  EXPECT_GT(run["wall_seconds"].get<double>(), 0.0);
  int frames = 0, loads = 0, draws = 0;
  bool splashLoadedOnce = false, menuSeen = false;
  for (const nlohmann::json& scene : report["scenes"]) {
    frames += scene["logic"]["count"].get<int>();
    loads += scene["load"]["count"].get<int>();
    draws += scene["draw"]["count"].get<int>();
    EXPECT_LE(scene["logic"]["p50_ms"], scene["logic"]["p99_ms"]) << scene["name"];
    EXPECT_LE(scene["logic"]["p99_ms"], scene["logic"]["max_ms"]) << scene["name"];
    if (scene["name"] == "Splash") splashLoadedOnce = scene["load"]["count"] == 1;
    if (scene["name"] == "DesignSelection") menuSeen = scene["logic"]["count"] > 0;
  }
  EXPECT_EQ(frames + loads, 600);
  EXPECT_EQ(run["load"]["count"], loads);
  EXPECT_TRUE(splashLoadedOnce);
  EXPECT_TRUE(menuSeen) << "the run should reach the design menu";
  // Headless, only the pictures' frames are drawn, each counted once with its scene.
  EXPECT_GT(draws, 0);
  EXPECT_LE(draws, run["frames_drawn"].get<int>());
  EXPECT_TRUE(run.contains("heaviest_scene"));

  ASSERT_NE(game->screenshots(), nullptr);
  const int written = game->screenshots()->written();
  int files = 0;
  // The scene pictures only: the run's contact sheet lies beside them.
  for (const fs::directory_entry& e : fs::directory_iterator(shots.path()))
    files += e.path().extension() == ".png" && e.path().filename().string().starts_with("scene_") ? 1 : 0;
  EXPECT_GE(written, 2) << "the splash's picture and the last frame's at least";
  EXPECT_EQ(files, written);
}

}  // namespace
