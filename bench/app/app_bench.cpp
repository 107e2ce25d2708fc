// Start-up, the design menu's frame and the headless demo, measured on the game itself.
//
// Start-up: the time from asking the system to start the game program (posix_spawn of
// `game --headless --frames 1 --report-startup`) to the moment its first frame was presented.
// The game prints its steady-clock reading at that moment; the steady clock is the machine's
// monotonic clock, the same in both processes, so the figure covers everything: exec, dynamic
// linking, the store, the renderer, the splash scene's build, one frame. Its baseline is the
// same program started with --help, which links and exits without making a world; the goal
// (150 ms) gets a line of its own.
//
// Menu frame: one whole frame of the game (tick, drawing, present) on the design menu at
// rest, with the software renderer at 1280x720 drawing every frame, against an empty scene's
// frame through the same renderer. Frames per second in a real window only when there is a
// display.
//
// Headless demo: the run ./run.sh makes without a display (the bot plays from the splash
// through the design menu into the loading scene, 900 frames, a picture of every scene at
// 1280x720), in game seconds per wall second from its first frame to its last picture written,
// against the same run drawing every frame as a window does (goal: 200 times real time). Its
// peak memory is that of the demo as its own process, against the 150 MB goal.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/scene_screenshots.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "support/figures.h"
#include "support/scratch_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kStartupGoalMs = 150.0;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kDemoFrames = 900;          // run.sh's demo
constexpr double kDemoSpeedGoal = 200.0;  // game seconds per wall second
constexpr double kDemoMemoryGoalMb = 150.0;

fs::path ScratchFolder(const std::string& what) {
  return bench_support::ScratchFolder("app-bench-" + what);
}

struct Spawned {
  bool ok = false;
  std::string output;
  Clock::time_point started;
  Clock::time_point exited;
  double maxRssMb = 0;  // the process's peak resident memory
};

// Starts the game with `args`, collects what it prints on stdout and waits for it to end.
Spawned SpawnGame(const std::vector<std::string>& args) {
  Spawned result;
  int out[2];
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> all{GAME_PROGRAM};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  result.started = Clock::now();
  const int spawned = posix_spawn(&pid, GAME_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return result;
  }
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    result.output.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.exited = Clock::now();
  result.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

// The steady-clock reading the game printed when its first frame was presented.
std::optional<Clock::time_point> FirstFrameAt(const std::string& output) {
  const std::string marker = "first frame presented at steady ";
  const size_t at = output.find(marker);
  if (at == std::string::npos) return std::nullopt;
  const long long ns = std::strtoll(output.c_str() + at + marker.size(), nullptr, 10);
  if (ns <= 0) return std::nullopt;
  return Clock::time_point(
      std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(ns)));
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_StartupToFirstFrame(benchmark::State& state) {
  double exitMs = 0;
  for (auto _ : state) {
    // A fresh player folder each time: the first launch on a phone, store made from nothing.
    const fs::path player = ScratchFolder("player");
    const Spawned run = SpawnGame({"--headless", "--frames", "1", "--report-startup", "--online",
                                   "--data-dir", player.string()});
    std::error_code ignored;
    fs::remove_all(player, ignored);
    const std::optional<Clock::time_point> first = FirstFrameAt(run.output);
    if (!run.ok || !first) {
      state.SkipWithError("the game did not report its first frame (run it with --report-startup)");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(*first - run.started).count());
    exitMs += Ms(run.exited - run.started);
  }
  state.counters["exit_ms"] = exitMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ProgramStartAndExit(benchmark::State& state) {
  for (auto _ : state) {
    const Spawned run = SpawnGame({"--help"});
    if (!run.ok) {
      state.SkipWithError("the game program could not be started");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(run.exited - run.started).count());
  }
}
BENCHMARK(BM_ProgramStartAndExit)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

struct Game {
  fs::path player;
  std::unique_ptr<app::GameApp> app;

  Game() : player(ScratchFolder("menu")) {
    game_log::SetConsoleEnabled(false);
    app::CommandLine line;
    line.headless = true;
    line.drawEveryFrame = true;  // the frame's drawing is part of what is measured
    line.online = true;
    line.dataDir = player;
    line.width = 1280;
    line.height = 720;
    app = app::GameApp::Make(line, GAME_PROGRAM);
  }
  ~Game() {
    app.reset();
    std::error_code ignored;
    fs::remove_all(player, ignored);
  }
  [[nodiscard]] std::string_view Scene() const {
    return app->world().scenes().GetActiveScene().name;
  }
};

void BM_DesignMenuFrame(benchmark::State& state) {
  Game game;
  if (!game.app || !game.app->Start()) {
    state.SkipWithError("the game could not start");
    return;
  }
  // Through the splash, as a player comes in, then two seconds for the strip to slide in.
  for (int i = 0; i < 1200 && game.Scene() != "DesignSelection"; ++i) game.app->Tick();
  if (game.Scene() != "DesignSelection") {
    state.SkipWithError("the splash never opened the design menu");
    return;
  }
  for (int i = 0; i < 120; ++i) game.app->Tick();
  for (auto _ : state) game.app->Tick();
}
BENCHMARK(BM_DesignMenuFrame)->MinTime(1.0)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
  Game game;
  if (!game.app) {
    state.SkipWithError("the game could not start");
    return;
  }
  engine::SceneManager& scenes = game.app->world().scenes();
  scenes.Register("Empty", -1, [](engine::World& world, std::string&) {
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    return true;
  });
  scenes.LoadScene("Empty");
  for (int i = 0; i < 10; ++i) game.app->Tick();
  for (auto _ : state) game.app->Tick();
}
BENCHMARK(BM_EmptySceneFrame)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// The demo of run.sh in this process, timed from its first frame until its last picture is
// written; what the run.sh's line would do, with its own fresh player and picture folders.
void PlayDemo(benchmark::State& state, bool drawEveryFrame) {
  double gameSeconds = 0, wallSeconds = 0;
  int pictures = 0;
  for (auto _ : state) {
    const fs::path scratch = ScratchFolder("demo");
    game_log::SetConsoleEnabled(false);
    app::CommandLine line;
    line.headless = true;
    line.autoplay = true;
    line.online = true;
    line.frames = kDemoFrames;
    line.dataDir = scratch / "player";
    line.picturesDir = scratch / "pictures";  // the bot's gallery photos stay in the scratch folder
    line.screenshots = scratch / "shots";
    line.drawEveryFrame = drawEveryFrame;
    std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, GAME_PROGRAM);
    if (!game || !game->Start()) {
      state.SkipWithError("the game could not start");
      return;
    }
    const Clock::time_point start = Clock::now();
    game->Run();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(wall);
    wallSeconds += wall;
    gameSeconds += game->world().time().unscaledTime();
    pictures = game->screenshots() ? game->screenshots()->written() : 0;
    game.reset();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  }
  if (pictures < 4) state.SkipWithError("the demo wrote fewer pictures than it should");
  state.counters["game_s_per_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["pictures"] = pictures;
}

void BM_HeadlessDemo(benchmark::State& state) { PlayDemo(state, /*drawEveryFrame=*/false); }
BENCHMARK(BM_HeadlessDemo)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_HeadlessDemoDrawingEveryFrame(benchmark::State& state) {
  PlayDemo(state, /*drawEveryFrame=*/true);
}
BENCHMARK(BM_HeadlessDemoDrawingEveryFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The demo as run.sh starts it, as a process of its own, for its peak memory.
void BM_HeadlessDemoProcess(benchmark::State& state) {
  double maxRss = 0;
  for (auto _ : state) {
    const fs::path scratch = ScratchFolder("demo-process");
    const Spawned run =
        SpawnGame({"--headless", "--autoplay", "--online", "--frames", std::to_string(kDemoFrames),
                   "--data-dir", (scratch / "player").string(), "--pictures-dir",
                   (scratch / "pictures").string(), "--screenshots",
                   (scratch / "shots").string()});
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (!run.ok) {
      state.SkipWithError("the demo did not finish");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(run.exited - run.started).count());
    maxRss = std::max(maxRss, run.maxRssMb);
  }
  state.counters["max_rss_mb"] = maxRss;
}
BENCHMARK(BM_HeadlessDemoProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// Frames a second the design menu reaches in a window (vsync on, as players run it).
void BM_WindowMenuFramesPerSecond(benchmark::State& state) {
  const fs::path player = ScratchFolder("window");
  app::CommandLine line;
  line.online = true;
  line.dataDir = player;
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, GAME_PROGRAM);
  if (!game || !game->Start()) {
    state.SkipWithError("no window could be opened");
    return;
  }
  const auto scene = [&] { return game->world().scenes().GetActiveScene().name; };
  for (int i = 0; i < 1200 && scene() != "DesignSelection"; ++i) game->Tick();
  for (int i = 0; i < 120; ++i) game->Tick();
  int frames = 0;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    while (Clock::now() - start < std::chrono::seconds(3) && game->Tick()) ++frames;
  }
  state.counters["fps"] = frames / std::chrono::duration<double>(Clock::now() - start).count();
  game.reset();
  std::error_code ignored;
  fs::remove_all(player, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  const bool display = HasDisplay();
  if (display)
    benchmark::RegisterBenchmark("BM_WindowMenuFramesPerSecond", BM_WindowMenuFramesPerSecond)
        ->Iterations(1);
  return bench_support::RunAndReport(argc, argv, [display](const bench_support::Results& r) {
    r.PrintTimeFigure("game start-up to first frame, headless", "BM_StartupToFirstFrame",
                      "BM_ProgramStartAndExit", "ms");
    if (const auto startup = r.Find("BM_StartupToFirstFrame"))
      bench_support::PrintFigure("game start-up to first frame against its goal",
                                 startup->nsPerIteration / 1e6, "ms", kStartupGoalMs, "ms");
    r.PrintTimeFigure("design menu frame, software 1280x720", "BM_DesignMenuFrame",
                      "BM_EmptySceneFrame", "ms");
    if (const auto menu = r.Find("BM_DesignMenuFrame"))
      bench_support::PrintFigure("design menu frame against the 60 fps budget",
                                 menu->nsPerIteration / 1e6, "ms", kFrameBudgetMs, "ms");
    r.PrintCounterFigure("headless demo, game seconds per wall second", "BM_HeadlessDemo",
                         "BM_HeadlessDemoDrawingEveryFrame", "game_s_per_s", "x");
    r.PrintCounterFigure("headless demo speed against its goal", "BM_HeadlessDemo", "game_s_per_s",
                         "x", kDemoSpeedGoal, "x");
    r.PrintCounterFigure("headless demo process peak memory (max RSS) against its goal",
                         "BM_HeadlessDemoProcess", "max_rss_mb", "MB", kDemoMemoryGoalMb, "MB");
    if (display)
      r.PrintCounterFigure("design menu frames per second in a window",
                           "BM_WindowMenuFramesPerSecond", "fps", "fps", 60.0, "fps");
    else
      std::fprintf(stderr,
                   "figure 'design menu frames per second in a window' skipped: no display "
                   "(DISPLAY and WAYLAND_DISPLAY are unset)\n");
  });
}
