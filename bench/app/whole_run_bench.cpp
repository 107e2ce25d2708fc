// The whole run of the game, the way CI plays it: the bot plays a list of designs one after
// another from the splash, headless, with the test ads and a picture of every scene, in a
// process of its own that writes its frame report (--report-frames) when it ends.
//
// Figures:
// - speed: game seconds per wall second from the first frame to the end of the last (the
//   pictures written included), against the same run drawing every frame as a window does;
//   and against its goal (500 times real time);
// - peak memory: the process's max RSS, against the 150 MB goal;
// - frame logic of the heaviest scene (the scene whose logic, the world's tick without
//   drawing, has the highest 99th percentile), p99 over the whole run, against 0.15 ms; and
//   the same in the window run below, where each frame's drawing leaves the logic's data out
//   of the caches;
// - scene load: p99 over every load of the run (the frame that builds the scene), against
//   50 ms;
// - a window frame (logic, drawing and showing it) of the heaviest scene to draw, p99, in a
//   real window where there is a display (bench.sh starts Xvfb when it has one), against 8 ms.
//   The window run plays the first design of the list in real time, up to 150 seconds;
// - the game's drawing alone (the frame's pictures drawn, the hand-over to the display and
//   its pace left out: no vsync), p99 of the scene heaviest to draw, in a window without a GPU:
//   SDL's software renderer at 1280x720 (against 8 ms) and 1920x1080 (against 12 ms), and
//   OpenGL on the system's GL at 1280x720 (Mesa's software rasteriser under Xvfb, against
//   8 ms), whose drawing is mostly done while the frame is shown, so that p99 is given too.
//
// The designs come from GAME_BENCH_DESIGNS (default the demo's 5,1,13,4,15; "all" once the
// game plays every design in one run).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/figures.h"
#include "support/scratch_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kSpeedGoal = 500.0;  // game seconds per wall second
constexpr double kMemoryGoalMb = 150.0;
constexpr double kLogicGoalMs = 0.15;
constexpr double kLoadGoalMs = 50.0;
constexpr double kWindowFrameGoalMs = 8.0;
constexpr double kWindowDrawGoalMs = 8.0;       // at 1280x720
constexpr double kLargeWindowDrawGoalMs = 12.0;  // at 1920x1080
constexpr int kWindowFrames = 9000;  // 150 s at 60 frames a second

std::string Designs() {
  const char* designs = std::getenv("GAME_BENCH_DESIGNS");
  return designs && *designs ? designs : "5,1,13,4,15";
}

fs::path ScratchFolder(const std::string& what) {
  return bench_support::ScratchFolder("whole-run-" + what);
}

struct Run {
  bool ok = false;
  int status = -1;
  double maxRssMb = 0;
  nlohmann::json report;
};

// `environ` with each of `overrides` ("NAME=value") in place of any NAME there.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto sameName = [&entry](const std::string& o) {
      return entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
    };
    if (std::none_of(overrides.begin(), overrides.end(), sameName)) env.push_back(entry);
  }
  env.insert(env.end(), overrides.begin(), overrides.end());
  return env;
}

// Plays the game with `args` (its output thrown away), its environment changed by `env`,
// waits for it and reads its report.
Run PlayGame(std::vector<std::string> args, const fs::path& scratch,
             const std::vector<std::string>& env = {}) {
  Run run;
  const fs::path report = scratch / "frames.json";
  args.insert(args.end(), {"--data-dir", (scratch / "player").string(), "--pictures-dir",
                           (scratch / "pictures").string(), "--report-frames", report.string()});
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> all{GAME_PROGRAM};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = EnvironmentWith(env);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, GAME_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(report);
  if (in) run.report = nlohmann::json::parse(in, nullptr, false);
  run.ok = run.status == 0 && run.report.is_object() && run.report.contains("run");
  return run;
}

double Number(const nlohmann::json& j, std::initializer_list<const char*> path) {
  const nlohmann::json* at = &j;
  for (const char* key : path) {
    if (!at->is_object() || !at->contains(key)) return 0.0;
    at = &(*at)[key];
  }
  return at->is_number() ? at->get<double>() : 0.0;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::vector<std::string> HeadlessArgs(bool drawEveryFrame, const fs::path& scratch) {
  std::vector<std::string> args{"--headless", "--autoplay", "--design",   Designs(),
                                "--fake-ads", "--online",  "--screenshots", (scratch / "shots").string()};
  if (drawEveryFrame) args.push_back("--draw-every-frame");
  return args;
}

// The headless run, several times: speed, memory, the heaviest scene's logic and the loads,
// each the median of the runs.
void BM_WholeRun(benchmark::State& state) {
  std::vector<double> speed, rss, logic, load;
  std::string heaviest;
  for (auto _ : state) {
    const fs::path scratch = ScratchFolder("headless");
    const Run run = PlayGame(HeadlessArgs(false, scratch), scratch);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (!run.ok) {
      state.SkipWithError(("the run did not finish well (exit status " +
                           std::to_string(run.status) + ")")
                              .c_str());
      return;
    }
    const nlohmann::json& r = run.report["run"];
    state.SetIterationTime(Number(r, {"wall_seconds"}));
    speed.push_back(Number(r, {"game_seconds_per_wall_second"}));
    rss.push_back(run.maxRssMb);
    logic.push_back(Number(r, {"heaviest_scene", "logic", "p99_ms"}));
    load.push_back(Number(r, {"load", "p99_ms"}));
    if (r.contains("heaviest_scene")) heaviest = r["heaviest_scene"].value("name", "");
  }
  state.counters["game_s_per_s"] = Median(speed);
  state.counters["max_rss_mb"] = Median(rss);
  state.counters["logic_p99_ms"] = Median(logic);
  state.counters["load_p99_ms"] = Median(load);
  state.SetLabel("designs " + Designs() + "; heaviest scene " + heaviest);
}
BENCHMARK(BM_WholeRun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_WholeRunDrawingEveryFrame(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path scratch = ScratchFolder("every-frame");
    const Run run = PlayGame(HeadlessArgs(true, scratch), scratch);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (!run.ok) {
      state.SkipWithError("the run drawing every frame did not finish well");
      return;
    }
    state.SetIterationTime(Number(run.report["run"], {"wall_seconds"}));
    state.counters["game_s_per_s"] = Number(run.report["run"], {"game_seconds_per_wall_second"});
  }
}
BENCHMARK(BM_WholeRunDrawingEveryFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The design the window runs play: the first of the list.
std::string WindowDesign() {
  std::string design = Designs();
  design = design.substr(0, design.find(','));
  return design == "all" ? "1" : design;
}

// The first design in a real window, in real time: the frame p99 of the scene that is
// heaviest to draw and show.
void BM_WindowFrame(benchmark::State& state) {
  const std::string design = WindowDesign();
  for (auto _ : state) {
    const fs::path scratch = ScratchFolder("window");
    const Run run = PlayGame({"--autoplay", "--design", design, "--fake-ads", "--online",
                              "--frames", std::to_string(kWindowFrames)},
                             scratch);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    // Stopped by the frame count, the bot may still have been playing: that is fine here.
    if (!run.report.is_object() || !run.report.contains("scenes")) {
      state.SkipWithError("the window run wrote no frame report (no window could be opened?)");
      return;
    }
    double worst = 0, worstLogic = 0;
    std::string scene, logicScene;
    for (const nlohmann::json& s : run.report["scenes"]) {
      if (Number(s, {"frame", "count"}) < 30) continue;  // a few frames say nothing
      const double p99 = Number(s, {"frame", "p99_ms"});
      if (p99 > worst) {
        worst = p99;
        scene = s.value("name", "");
      }
      const double logic = Number(s, {"logic", "p99_ms"});
      if (logic > worstLogic) {
        worstLogic = logic;
        logicScene = s.value("name", "");
      }
    }
    state.SetIterationTime(Number(run.report["run"], {"wall_seconds"}));
    state.counters["frame_p99_ms"] = worst;
    state.counters["logic_p99_ms"] = worstLogic;
    state.SetLabel("design " + design + "; heaviest scene " + scene + ", in logic " + logicScene);
  }
}

struct WindowDrawing {
  const char* name;      // the benchmark's
  const char* renderer;  // SDL_RENDER_DRIVER
  int width, height;
};
constexpr WindowDrawing kWindowDrawings[] = {
    {"BM_WindowDrawSoftware720", "software", 1280, 720},
    {"BM_WindowDrawSoftware1080", "software", 1920, 1080},
    {"BM_WindowDrawOpenGl720", "opengl", 1280, 720},
};

// The first design in a real window on `how`'s renderer, without vsync: the drawing p99 and
// the showing p99 of the scene heaviest to draw.
void BM_WindowDraw(benchmark::State& state, const WindowDrawing& how) {
  const std::string design = WindowDesign();
  for (auto _ : state) {
    const fs::path scratch = ScratchFolder("window-draw");
    const Run run = PlayGame({"--autoplay", "--design", design, "--fake-ads", "--online",
                              "--frames", std::to_string(kWindowFrames), "--width",
                              std::to_string(how.width), "--height", std::to_string(how.height)},
                             scratch,
                             {"SDL_RENDER_VSYNC=0", std::string("SDL_RENDER_DRIVER=") + how.renderer});
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (!run.report.is_object() || !run.report.contains("scenes")) {
      state.SkipWithError("the window run wrote no frame report (no window could be opened?)");
      return;
    }
    double worst = 0, shown = 0;
    std::string scene;
    for (const nlohmann::json& s : run.report["scenes"]) {
      if (Number(s, {"draw", "count"}) < 30) continue;
      const double p99 = Number(s, {"draw", "p99_ms"});
      shown = std::max(shown, Number(s, {"present", "p99_ms"}));
      if (p99 > worst) {
        worst = p99;
        scene = s.value("name", "");
      }
    }
    state.SetIterationTime(Number(run.report["run"], {"wall_seconds"}));
    state.counters["draw_p99_ms"] = worst;
    state.counters["present_p99_ms"] = shown;
    state.SetLabel(std::string(how.renderer) + " " + std::to_string(how.width) + "x" +
                   std::to_string(how.height) + ", design " + design + "; heaviest scene " +
                   scene);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool display = HasDisplay();
  if (display) {
    benchmark::RegisterBenchmark("BM_WindowFrame", BM_WindowFrame)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (const WindowDrawing& how : kWindowDrawings)
      benchmark::RegisterBenchmark(how.name, [&how](benchmark::State& s) { BM_WindowDraw(s, how); })
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  }
  return bench_support::RunAndReport(argc, argv, [display](const bench_support::Results& r) {
    const std::string run = "whole run (designs " + Designs() + ")";
    r.PrintCounterFigure(run + " headless, game seconds per wall second", "BM_WholeRun",
                         "BM_WholeRunDrawingEveryFrame", "game_s_per_s", "x");
    r.PrintCounterFigure(run + " headless speed against its goal", "BM_WholeRun", "game_s_per_s",
                         "x", kSpeedGoal, "x");
    r.PrintCounterFigure(run + " peak memory (max RSS) against its goal", "BM_WholeRun",
                         "max_rss_mb", "MB", kMemoryGoalMb, "MB");
    r.PrintCounterFigure(run + " frame logic of the heaviest scene, p99", "BM_WholeRun",
                         "logic_p99_ms", "ms", kLogicGoalMs, "ms");
    r.PrintCounterFigure(run + " scene load, p99 over every load", "BM_WholeRun", "load_p99_ms",
                         "ms", kLoadGoalMs, "ms");
    if (display) {
      r.PrintCounterFigure("window frame of the heaviest scene, p99", "BM_WindowFrame",
                           "frame_p99_ms", "ms", kWindowFrameGoalMs, "ms");
      r.PrintCounterFigure("window frame logic of the heaviest scene, p99", "BM_WindowFrame",
                           "logic_p99_ms", "ms", kLogicGoalMs, "ms");
      r.PrintCounterFigure("window drawing of the scene heaviest to draw, p99, software 1280x720",
                           "BM_WindowDrawSoftware720", "draw_p99_ms", "ms", kWindowDrawGoalMs, "ms");
      r.PrintCounterFigure("window drawing of the scene heaviest to draw, p99, software 1920x1080",
                           "BM_WindowDrawSoftware1080", "draw_p99_ms", "ms",
                           kLargeWindowDrawGoalMs, "ms");
      r.PrintCounterFigure("window drawing of the scene heaviest to draw, p99, OpenGL 1280x720",
                           "BM_WindowDrawOpenGl720", "draw_p99_ms", "ms", kWindowDrawGoalMs, "ms");
      r.PrintCounterFigure("window showing a frame (no vsync), p99, OpenGL 1280x720",
                           "BM_WindowDrawOpenGl720", "present_p99_ms", "ms", kWindowDrawGoalMs,
                           "ms");
    } else
      std::fprintf(stderr,
                   "figure 'window frame of the heaviest scene, p99' skipped: no display "
                   "(DISPLAY and WAYLAND_DISPLAY are unset, and bench.sh found no Xvfb)\n");
  });
}
