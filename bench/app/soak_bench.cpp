// An hour of play in one run: the bot plays the whole loop headless (menu, spa, braids,
// decoration, dress-up, photo, reward, back to the menu) over and over for one hour of game
// time, as a child on a long car ride would. What it measures is what would wear a phone down:
//
// - memory: the resident size and the live heap (what is allocated and not freed, which the
//   resident size blurs with pages the allocator keeps) sampled every game minute; the mean of
//   the last ten minutes
//   against the mean of the first ten (goal: at most 5% more), and against minutes 10-20, when
//   every design of the list has been played once (what still grows then is not the first
//   sight of the game's pictures); the peak against the 150 MB goal;
// - scene objects, tweens and timed tasks alive each time the design menu opens: the last
//   visit against the first (a scene that leaked objects across loads would grow them with
//   every play).
//
// One iteration: an hour of game time takes seconds of wall time on the simulated clock.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/task_scheduler.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"
#include "support/figures.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 60;  // the simulated clock's frames
constexpr int kGameMinutes = 60;
constexpr int kWindowMinutes = 10;
constexpr double kGrowthGoal = 1.05;
constexpr double kMemoryGoalMb = 150.0;
// One of each spa variant and braid family, all open on a fresh store; far more plays than an
// hour holds, so the bot is still playing when the hour ends.
constexpr int kDesigns[] = {5, 1, 13, 4, 15};
constexpr int kRounds = 40;

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// Bytes handed out by the allocator and not yet freed, small blocks and mapped ones.
double LiveHeapMb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

struct Alive {
  double objects = 0, tweens = 0, tasks = 0;
};

Alive Count(engine::World& world) {
  return {static_cast<double>(world.ObjectCount()),
          static_cast<double>(world.Extension<tween::TweenManager>().ActiveCount()),
          static_cast<double>(world.tasks().RunningCount())};
}

double Mean(const std::vector<double>& v, size_t from, size_t to) {
  to = std::min(to, v.size());
  if (from >= to) return 0;
  return std::accumulate(v.begin() + static_cast<std::ptrdiff_t>(from),
                         v.begin() + static_cast<std::ptrdiff_t>(to), 0.0) /
         static_cast<double>(to - from);
}

void BM_HourOfPlay(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path scratch = bench_support::ScratchFolder("soak-bench");
    if (scratch.empty()) {
      state.SkipWithError("no scratch folder");
      return;
    }
    game_log::SetConsoleEnabled(false);
    app::CommandLine line;
    line.headless = true;
    line.autoplay = true;
    line.online = true;
    line.fakeAds = true;
    line.dataDir = scratch / "player";
    line.picturesDir = scratch / "pictures";  // the bot's gallery photos stay in the scratch folder
    line.frames = kGameMinutes * 60 * kFramesPerSecond;
    line.designs.clear();
    for (int round = 0; round < kRounds; ++round)
      line.designs.insert(line.designs.end(), std::begin(kDesigns), std::end(kDesigns));
    std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, GAME_PROGRAM);
    if (!game || !game->Start()) {
      state.SkipWithError("the game could not start");
      return;
    }
    engine::World& world = game->world();
    std::vector<Alive> menuVisits;
    bool countNextFrame = false;
    const engine::Subscription menuWatch =
        world.scenes().sceneLoaded.Subscribe([&](const engine::Scene& scene) {
          if (scene.name == "DesignSelection") countNextFrame = true;
        });
    std::vector<double> rssPerMinute, heapPerMinute;
    int frame = 0;
    while (game->Tick()) {
      ++frame;
      // A frame after the menu's build: its behaviours have started and begun their tweens.
      if (countNextFrame && world.scenes().GetActiveScene().name == "DesignSelection") {
        countNextFrame = false;
        menuVisits.push_back(Count(world));
      }
      if (frame % (60 * kFramesPerSecond) == 0) {
        rssPerMinute.push_back(ResidentMb());
        heapPerMinute.push_back(LiveHeapMb());
      }
    }
    const app::AutoplayBot* bot = game->bot();
    const bool stuck = bot == nullptr || bot->outcome() != app::AutoplayBot::Outcome::Playing;
    const int plays = bot != nullptr ? bot->session().playIndex() : 0;
    game.reset();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (stuck) {
      state.SkipWithError("the bot stopped before the hour was over");
      return;
    }
    if (menuVisits.size() < 3 || rssPerMinute.size() < static_cast<size_t>(2 * kWindowMinutes)) {
      state.SkipWithError("too few menu visits or memory samples");
      return;
    }
    // The whole curve, for the results file: a leak climbs steadily, a cache filling up levels off.
    std::printf("memory by game minute (MB):");
    for (const double mb : rssPerMinute) std::printf(" %.0f", mb);
    std::printf("\nlive heap by game minute (MB):");
    for (const double mb : heapPerMinute) std::printf(" %.1f", mb);
    std::printf("\n");
    const size_t n = rssPerMinute.size();
    state.counters["rss_first_mb"] = Mean(rssPerMinute, 0, kWindowMinutes);
    state.counters["rss_last_mb"] = Mean(rssPerMinute, n - kWindowMinutes, n);
    // Minutes 10 to 20: every design of the list has been played once, its pictures are in.
    state.counters["rss_second_mb"] = Mean(rssPerMinute, kWindowMinutes, 2 * kWindowMinutes);
    state.counters["heap_second_mb"] = Mean(heapPerMinute, kWindowMinutes, 2 * kWindowMinutes);
    state.counters["heap_last_mb"] = Mean(heapPerMinute, n - kWindowMinutes, n);
    state.counters["plays"] = plays;
    state.counters["menu_visits"] = static_cast<double>(menuVisits.size());
    // The first visit follows the splash; the second is the first after a play, the same path
    // every later visit takes, so the comparison is like with like.
    const Alive& first = menuVisits[1];
    const Alive& last = menuVisits.back();
    state.counters["objects_first"] = first.objects;
    state.counters["objects_last"] = last.objects;
    state.counters["tweens_first"] = first.tweens;
    state.counters["tweens_last"] = last.tweens;
    state.counters["tasks_first"] = first.tasks;
    state.counters["tasks_last"] = last.tasks;
    double maxObjects = 0;
    for (const Alive& a : menuVisits) maxObjects = std::max(maxObjects, a.objects);
    state.counters["objects_max"] = maxObjects;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_HourOfPlay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& r) {
    const std::optional<bench_support::RunResult> run = r.Find("BM_HourOfPlay");
    if (!run || !run->counters.contains("rss_last_mb")) {
      std::fprintf(stderr, "figure 'hour of play' skipped: the run failed\n");
      return;
    }
    const auto c = [&run](const char* name) { return run->counters.at(name); };
    bench_support::PrintFigure("hour of play, memory of the last ten minutes against the first ten",
                               c("rss_last_mb"), "MB", c("rss_first_mb"), "MB");
    bench_support::PrintFigure("hour of play, memory growth against its goal",
                               c("rss_last_mb") / c("rss_first_mb"), "x", kGrowthGoal, "x");
    bench_support::PrintFigure(
        "hour of play, memory of the last ten minutes against minutes 10-20 (every design played "
        "once)",
        c("rss_last_mb"), "MB", c("rss_second_mb"), "MB");
    bench_support::PrintFigure(
        "hour of play, live heap of the last ten minutes against minutes 10-20 (what is still "
        "allocated: growth here is a leak, not the allocator keeping pages)",
        c("heap_last_mb"), "MB", c("heap_second_mb"), "MB");
    bench_support::PrintFigure("hour of play, peak memory (max RSS) against its goal",
                               c("max_rss_mb"), "MB", kMemoryGoalMb, "MB");
    bench_support::PrintFigure(
        "hour of play, scene objects at the last menu visit against the first", c("objects_last"),
        "objects", c("objects_first"), "objects");
    bench_support::PrintFigure("hour of play, tweens at the last menu visit against the first",
                               c("tweens_last"), "tweens", c("tweens_first"), "tweens");
    bench_support::PrintFigure("hour of play, timed tasks at the last menu visit against the first",
                               c("tasks_last"), "tasks", c("tasks_first"), "tasks");
    bench_support::PrintFigure("hour of play, looks finished", c("plays"), "plays",
                               c("menu_visits"), "menu visits");
  });
}
