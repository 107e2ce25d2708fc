#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/autoplay.h"
#include "app/contact_sheet.h"
#include "app/desktop_wiring.h"
#include "app/frame_report.h"
#include "app/module_registrations.h"
#include "app/scene_screenshots.h"
#include "platform/device/safe_file.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/frontend.h"

namespace app {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// Without MarkProcessStart the clock would start at the first read, and the reported startup time
// would come out near zero.
SteadyTime& ProcessStart() {
  static SteadyTime start = std::chrono::steady_clock::now();
  return start;
}

void ReportStartup() {
  const SteadyTime now = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - ProcessStart()).count();
  // stdout, not the log: a measuring program reads this line, whatever the log level.
  std::printf(
      "startup: first frame presented at steady %lld ns, %.2f ms after main\n",
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count()),
      ms);
  // A piped stdout is block-buffered, so without the flush the line could sit unread until the
  // game exits.
  std::fflush(stdout);
}

}  // namespace

void GameApp::MarkProcessStart() { ProcessStart() = std::chrono::steady_clock::now(); }

std::unique_ptr<GameApp> GameApp::Make(const CommandLine& line,
                                       const std::filesystem::path& program) {
  RegisterGameModules();
  std::unique_ptr<GameApp> app(new GameApp());
  app->line_ = line;
  app->wiring_ = DesktopWiring::Make(line, ResolveAssetsDir(line, program));
  if (!app->wiring_) {
    std::fprintf(stderr, "game: cannot open the game's window%s\n",
                 line.headless ? "" : "; try --headless");
    return nullptr;
  }
  // What a write killed in an earlier run left beside this run's pictures and report.
  if (!line.screenshots.empty()) device::RemoveInterruptedWrites(line.screenshots);
  if (!line.reportFrames.empty())
    device::RemoveInterruptedWrites(
        line.reportFrames.has_parent_path() ? line.reportFrames.parent_path() : ".");
  if (!line.screenshots.empty())
    app->shots_ = std::make_unique<SceneScreenshots>(line.screenshots, app->wiring_->world(),
                                                     app->wiring_->frontend().screen());
  if (line.autoplay && !line.screenshots.empty())
    app->lastLookId_ = ContactSheet::LastLookId(app->wiring_->dataDir());
  if (!line.reportFrames.empty())
    app->report_ = std::make_unique<FrameReport>(line.reportFrames, app->wiring_->world(),
                                                 app->wiring_->frontend().screen());
  if (line.autoplay)
    app->bot_ = std::make_unique<AutoplayBot>(
        app->wiring_->world(),
        autoplay::PlayOrder{line.designs, line.character, line.changeCharacter});
  return app;
}

// Defined here because unique_ptr needs complete types to delete what it holds, and this file
// includes their headers.
GameApp::~GameApp() = default;

engine::World& GameApp::world() { return wiring_->world(); }
render::Frontend& GameApp::frontend() { return wiring_->frontend(); }

bool GameApp::Start() {
  if (wiring_->StartFirstScene()) return true;
  // Worded as the refusal of a missing folder is: the option, the folder, what it should be.
  std::fprintf(stderr,
               "--assets: %s holds no scene to play (no scenes/build.json naming a scene); give "
               "the game's data/ folder\n",
               wiring_->assetsDir().string().c_str());
  return false;
}

bool GameApp::Tick() {
  if (over_) return false;
  render::Frontend& f = frontend();
  if (!f.window().PollEvents()) {
    Finish();
    return false;
  }
  ++frame_;
  if (bot_) bot_->BeforeFrame();
  if (report_) report_->BeforeTick();
  world().Tick();
  if (bot_) bot_->AfterFrame();
  if (report_) report_->AfterTick();
  // With --autoplay and no frame count the run ends with the bot, done or stuck.
  const bool last = (line_.frames != 0 && frame_ >= line_.frames) || wiring_->QuitRequested() ||
                    (line_.frames == 0 && BotRunOver());
  if (shots_) {
    shots_->AfterFrame();
    if (last) {
      shots_->Final();
      finalTaken_ = true;
    }
  }
  f.screen().Present();
  if (report_) report_->AfterFrame();
  if (frame_ == 1 && line_.reportStartup) ReportStartup();
  if (last) Finish();
  return !last;
}

int GameApp::Run() {
  while (Tick()) {
  }
  // A bot still playing when --frames runs out yields 0; only stuck (3) and refused (4) are
  // nonzero.
  return bot_ ? bot_->exitCode() : 0;
}

bool GameApp::BotRunOver() const {
  if (!bot_ || !bot_->runOver()) return false;
  return !wiring_->FullScreenAdShowing() ||
         wiring_->world().time().unscaledTime() - bot_->finishedAt() > kAdWaitSeconds;
}

void GameApp::WriteContactSheet() {
  std::vector<int> designs;
  for (const PlayRecord& play : bot_->plays()) designs.push_back(play.design);
  const std::optional<std::filesystem::path> written = ContactSheet::Write(
      line_.screenshots / ContactSheet::kFileName,
      ContactSheet::Cells(designs, wiring_->dataDir(), wiring_->assetsDir(), lastLookId_));
  if (written) contactSheet_ = *written;
}

void GameApp::Finish() {
  if (over_) return;
  over_ = true;
  if (bot_) {
    // stdout: a script running the demo reads the summary, whatever the log level.
    for (const std::string& text : bot_->Summary()) {
      game_log::Info(text);
      std::printf("%s\n", text.c_str());
    }
    std::fflush(stdout);
    if (shots_) WriteContactSheet();
  }
  if (shots_ && !finalTaken_)
    game_log::Info("screenshots: the window was closed; no picture of the last frame");
  if (bot_ && bot_->outcome() == AutoplayBot::Outcome::Playing)
    game_log::Warnf("autoplay: the run ended during '{}'", bot_->stepName());
  game_log::Infof("game: quit after {} frame(s), {} drawn", world().time().frameCount(),
                  frontend().screen().framesDrawn());
  if (report_) report_->Write();
}

int RunGame(int argc, char** argv) {
  GameApp::MarkProcessStart();
#ifdef __GLIBC__
  // Two heaps at most: the threads that decode pictures and write PNGs come and go, and each
  // heap they leave behind keeps the megabytes they freed for good.
  mallopt(M_ARENA_MAX, 2);
#endif
  int exitCode = 0;
  const std::optional<CommandLine> line = ParseCommandLine(argc, argv, exitCode);
  if (!line) return exitCode;
  std::unique_ptr<GameApp> game = GameApp::Make(*line, argv[0]);
  if (!game) return 1;
  // Without a scene there is nothing to run: the frame loop would spin empty for good.
  if (!game->Start()) return 1;
  return game->Run();
}

}  // namespace app
