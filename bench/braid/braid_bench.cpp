// The braid scene, from its real scene file: the frame logic while the child drags the brush
// over a guide with the success sparkles running, against an empty scene's frame with the same
// finger in the same run (goal: at most 0.3 ms a frame); and loading "BraidScene" (parse, build,
// its first frame) against loading an empty scene (goal: at most 50 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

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
constexpr double kFrameGoalMs = 0.3;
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

void BM_BraidSceneFrameDragging(benchmark::State& state) {
  game_log::LogCapture quiet;
  app::RegisterGameModules();  // before the world is made: it takes the registry's types then
  testing_support::TestWorld tw(SourceData());
  engine::World& w = OpenBraidScene(tw);
  const engine::GameObject* brush = w.FindByPath("Canvas/Brush");
  if (brush == nullptr) {
    state.SkipWithError("no Canvas/Brush in BraidScene.json");
    return;
  }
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
  for (auto _ : state) {
    stroke.Move(w.input());
    w.Tick();
  }
  state.counters["ms_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BraidSceneFrameDragging)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

void BM_EmptySceneFrameDragging(benchmark::State& state) {
  testing_support::TestWorld tw;
  engine::World& w = tw.world();
  engine::GameObject& cam = tw.MakeObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<engine::Camera>().orthographicSize = 540;
  tw.PressScreen({935, 173});
  Stroke stroke{{975, 593}};
  for (auto _ : state) {
    stroke.Move(w.input());
    w.Tick();
  }
}
BENCHMARK(BM_EmptySceneFrameDragging)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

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
    results.PrintCounterFigure("braid scene frame against the 0.3 ms goal",
                               "BM_BraidSceneFrameDragging", "ms_per_frame", "ms", kFrameGoalMs,
                               "ms");
    results.PrintTimeFigure("loading BraidScene", "BM_LoadBraidScene", "BM_LoadEmptyScene", "ms");
    results.PrintCounterFigure("loading BraidScene against the 50 ms goal", "BM_LoadBraidScene",
                               "ms", "ms", kLoadGoalMs, "ms");
  });
}
