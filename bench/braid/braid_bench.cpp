// The braid scene, from its real scene file: the frame logic while the child drags the brush
// over a guide with the success sparkles running, against an empty scene's frame with the same
// finger in the same run; its 99th percentile against the 0.15 ms goal. Each is run twice: frame
// after frame, and with a drawing's worth of memory swept between frames, as a window's frame
// does (a drawing leaves none of the logic's data in the caches), which is the frame a window
// times. And loading "BraidScene" (parse, build, its first frame) against loading an empty scene
// (goal: at most 50 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/module_registrations.h"
#include "core/game_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/testing/test_world.h"
#include "support/figures.h"

namespace {

const std::string kScenes = std::string(GAME_SOURCE_DATA_DIR) + "/scenes";
constexpr double kFrameGoalMs = 0.15;  // p99
constexpr double kLoadGoalMs = 50.0;

testing_support::TestWorldOptions SourceData() {
  testing_support::TestWorldOptions o;
  o.useSourceData = true;
  return o;
}

/// The finger on the brush, circling over the guide being traced.
struct Stroke {
  engine::Vec2 centre;
  float t = 0;
  void Move(engine::Input& input) {
    t += 0.2f;
    input.PushPointerMove({centre.x + 90 * std::cos(t), centre.y + 60 * std::sin(t)});
  }
};

/// Design 10 (the longest course) in the real scene, the brush held, every sparkle playing.
engine::World& OpenBraidScene(testing_support::TestWorld& tw) {
  core::GameManager::Instance().DesignNo = 10;
  engine::World& w = tw.world();
  w.scenes().RegisterFile("BraidScene", 5, kScenes + "/BraidScene.json");
  w.scenes().LoadScene("BraidScene");
  tw.Tick(3);
  for (engine::ParticleSystem* p : w.FindObjectsOfType<engine::ParticleSystem>()) {
    p->loop = true;
    p->Play();
  }
  return w;
}

/// The scene's brush; nothing, and the benchmark skipped, where the scene file has none.
const engine::GameObject* BrushOrSkip(const engine::World& w, benchmark::State& state) {
  const engine::GameObject* brush = w.FindByPath("Canvas/Brush");
  if (brush == nullptr) state.SkipWithError("no Canvas/Brush in BraidScene.json");
  return brush;
}

/// Between timed frames: a sweep through more memory than the caches hold, as the drawing
/// of a window's frame goes through its pictures and its screen.
class Drawing {
 public:
  explicit Drawing(bool cold) : bytes_(cold ? 64u << 20 : 0u, 1) {}
  void Between(benchmark::State& state) {
    if (bytes_.empty()) return;
    state.PauseTiming();
    for (size_t i = 0; i < bytes_.size(); i += 64) bytes_[i] = static_cast<uint8_t>(bytes_[i] + 1);
    benchmark::DoNotOptimize(bytes_.data());
    state.ResumeTiming();
  }

 private:
  std::vector<uint8_t> bytes_;
};

/// Times each frame of the loop on its own for the 99th percentile.
class FrameTimes {
 public:
  template <class F>
  void Time(F&& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                            start)
                      .count());
  }
  void Report(benchmark::State& state) {
    if (ms_.empty()) return;
    const size_t at = std::min(ms_.size() - 1, ms_.size() * 99 / 100);
    std::nth_element(ms_.begin(), ms_.begin() + static_cast<std::ptrdiff_t>(at), ms_.end());
    state.counters["p99_ms"] = ms_[at];
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }

 private:
  std::vector<double> ms_;
};

void BraidSceneFrameDragging(benchmark::State& state, bool cold) {
  game_log::LogCapture quiet;
  app::RegisterGameModules();  // before the world is made: it takes the registry's types then
  testing_support::TestWorld tw(SourceData());
  engine::World& w = OpenBraidScene(tw);
  const engine::GameObject* brush = BrushOrSkip(w, state);
  if (brush == nullptr) return;
  const engine::Vec2 at = tw.ScreenPointOf(*brush);
  tw.PressScreen(at);
  Stroke stroke{{at.x + 40, at.y + 420}};
  // A few frames first: the brush picks up the finger's offset on its first drag frame.
  const engine::Vec3 home = brush->transform().position();
  for (int i = 0; i < 3; ++i) {
    stroke.Move(w.input());
    w.Tick();
  }
  if (brush->transform().position() == home)
    state.SkipWithError("the brush did not follow the finger");
  Drawing drawing(cold);
  FrameTimes times;
  for (auto _ : state) {
    drawing.Between(state);
    times.Time([&] {
      stroke.Move(w.input());
      w.Tick();
    });
  }
  times.Report(state);
}

void EmptySceneFrameDragging(benchmark::State& state, bool cold) {
  testing_support::TestWorld tw;
  engine::World& w = tw.world();
  engine::GameObject& cam = tw.MakeObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<engine::Camera>().orthographicSize = 540;
  tw.PressScreen({935, 173});
  Stroke stroke{{975, 593}};
  Drawing drawing(cold);
  FrameTimes times;
  for (auto _ : state) {
    drawing.Between(state);
    times.Time([&] {
      stroke.Move(w.input());
      w.Tick();
    });
  }
  times.Report(state);
}

// The brush taken up and put down, each frame after a drawing: the frames that hit-test the
// pointer against the scene's canvases (a few in a hundred of a tracing, so they make its p99).
void BM_BraidScenePressAndReleaseAfterDrawing(benchmark::State& state) {
  game_log::LogCapture quiet;
  app::RegisterGameModules();
  testing_support::TestWorld tw(SourceData());
  engine::World& w = OpenBraidScene(tw);
  const engine::GameObject* brush = BrushOrSkip(w, state);
  if (brush == nullptr) return;
  const engine::Vec2 at = tw.ScreenPointOf(*brush);
  Drawing drawing(true);
  FrameTimes times;
  for (auto _ : state) {
    drawing.Between(state);
    times.Time([&] {
      w.input().PushPointerDown(at);
      w.Tick();
    });
    drawing.Between(state);
    times.Time([&] {
      w.input().PushPointerUp(at);
      w.Tick();
    });
  }
  times.Report(state);
}
BENCHMARK(BM_BraidScenePressAndReleaseAfterDrawing)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

void BM_BraidSceneFrameDragging(benchmark::State& state) { BraidSceneFrameDragging(state, false); }
BENCHMARK(BM_BraidSceneFrameDragging)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
void BM_EmptySceneFrameDragging(benchmark::State& state) { EmptySceneFrameDragging(state, false); }
BENCHMARK(BM_EmptySceneFrameDragging)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
void BM_BraidSceneFrameAfterDrawing(benchmark::State& state) {
  BraidSceneFrameDragging(state, true);
}
BENCHMARK(BM_BraidSceneFrameAfterDrawing)->Iterations(3000)->Unit(benchmark::kMicrosecond);
void BM_EmptySceneFrameAfterDrawing(benchmark::State& state) {
  EmptySceneFrameDragging(state, true);
}
BENCHMARK(BM_EmptySceneFrameAfterDrawing)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void LoadOnce(benchmark::State& state, const std::string& file) {
  game_log::LogCapture quiet;
  app::RegisterGameModules();
  for (auto _ : state) {
    state.PauseTiming();
    auto tw = std::make_unique<testing_support::TestWorld>(SourceData());
    engine::World& w = tw->world();
    if (file.empty()) {
      w.scenes().Register("Empty", 0, [](engine::World&, std::string&) { return true; });
    } else {
      w.scenes().RegisterFile("BraidScene", 5, file);
    }
    state.ResumeTiming();
    w.scenes().LoadScene(file.empty() ? "Empty" : "BraidScene");
    w.Tick();
    state.PauseTiming();
    tw.reset();
    state.ResumeTiming();
  }
  state.counters["ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LoadBraidScene(benchmark::State& state) { LoadOnce(state, kScenes + "/BraidScene.json"); }
BENCHMARK(BM_LoadBraidScene)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_LoadEmptyScene(benchmark::State& state) { LoadOnce(state, ""); }
BENCHMARK(BM_LoadEmptyScene)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    results.PrintTimeFigure("braid scene frame, brush dragged, sparkles on",
                            "BM_BraidSceneFrameDragging", "BM_EmptySceneFrameDragging", "us");
    results.PrintCounterFigure("braid scene frame p99 against the 0.15 ms goal",
                               "BM_BraidSceneFrameDragging", "p99_ms", "ms", kFrameGoalMs, "ms");
    results.PrintTimeFigure("braid scene frame after a drawing, brush dragged, sparkles on",
                            "BM_BraidSceneFrameAfterDrawing", "BM_EmptySceneFrameAfterDrawing",
                            "us");
    results.PrintCounterFigure("braid scene frame after a drawing, p99, against the 0.15 ms goal",
                               "BM_BraidSceneFrameAfterDrawing", "p99_ms", "ms", kFrameGoalMs,
                               "ms");
    results.PrintCounterFigure(
        "braid scene frame taking up or putting down the brush after a drawing, p99, against "
        "the 0.15 ms goal",
        "BM_BraidScenePressAndReleaseAfterDrawing", "p99_ms", "ms", kFrameGoalMs, "ms");
    results.PrintTimeFigure("loading BraidScene", "BM_LoadBraidScene", "BM_LoadEmptyScene", "ms");
    results.PrintCounterFigure("loading BraidScene against the 50 ms goal", "BM_LoadBraidScene",
                               "ms", "ms", kLoadGoalMs, "ms");
  });
}
