// The dress-up scene's frame logic (its grids, girls and panels all built, a finger moving over
// the grid, nothing drawn) and the cost of loading the scene file. Baselines: the same frame of
// an empty world, and loading the design menu's scene file through the same loader.
#include <filesystem>
#include <string>

#include "app/module_registrations.h"
#include "core/game_manager.h"
#include "platform/device/device_locator.h"
#include "platform/device/test/test_device_services.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/testing/test_world.h"
#include "support/figures.h"

namespace {

const std::filesystem::path kScenes = std::filesystem::path(GAME_SOURCE_DATA_DIR) / "scenes";

struct Game {
  testing_support::TestWorld tw{[] {
    testing_support::TestWorldOptions o;
    o.useSourceData = true;
    return o;
  }()};
  device::TestDeviceServices dev = device::MakeTestDeviceServices();

  Game() {
    game_log::SetConsoleEnabled(false);
    app::RegisterGameModules();
    device::AttachDeviceServices(tw.world(), &dev.services);
    tw.world().scenes().RegisterFile("DressUp", 7, (kScenes / "DressUp.json").string());
    tw.world().scenes().RegisterFile("DesignSelection", 2, (kScenes / "DesignSelection.json").string());
  }
  bool Open(const char* scene) {
    tw.world().scenes().LoadScene(scene);
    tw.Tick();
    return tw.world().scenes().GetActiveScene().name == scene;
  }
};

void BM_DressUpFrame(benchmark::State& state) {
  Game game;
  if (!game.Open("DressUp")) return state.SkipWithError("DressUp.json did not load");
  // Into the make-over stage, with a category open: the busiest screen of the scene.
  game.tw.world().SendMessage("DressUp", "SelectAccessories", "1");
  game.tw.world().SendMessage("DressUp", "NextBTn");
  game.tw.TickSeconds(2.0f);
  // A finger held on the screen and moving over the grid: every frame routes it through the
  // canvas, as when a child slides along the items.
  game.tw.world().input().PushPointerDown({1300, 540});
  game.tw.Tick();
  float x = 1200;
  for (auto _ : state) {
    x = x > 1500 ? 1200 : x + 7;
    game.tw.world().input().PushPointerMove({x, 540});
    game.tw.Tick();
  }
}

void BM_EmptyWorldFrame(benchmark::State& state) {
  Game game;
  game.tw.world().input().PushPointerDown({1300, 540});
  game.tw.Tick();
  float x = 1200;
  for (auto _ : state) {
    x = x > 1500 ? 1200 : x + 7;
    game.tw.world().input().PushPointerMove({x, 540});
    game.tw.Tick();
  }
}

void BM_LoadDressUp(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    if (!game.Open("DressUp")) return state.SkipWithError("DressUp.json did not load");
    state.PauseTiming();
    game.Open("DesignSelection");
    state.ResumeTiming();
  }
}

void BM_LoadDesignSelection(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    if (!game.Open("DesignSelection")) return state.SkipWithError("DesignSelection.json did not load");
    state.PauseTiming();
    game.Open("DressUp");
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_DressUpFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyWorldFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDressUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDesignSelection)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    results.PrintTimeFigure("dress-up frame logic (goal <= 0.3 ms)", "BM_DressUpFrame", "BM_EmptyWorldFrame", "ms");
    results.PrintTimeFigure("loading DressUp (goal <= 50 ms)", "BM_LoadDressUp", "BM_LoadDesignSelection", "ms");
  });
}
