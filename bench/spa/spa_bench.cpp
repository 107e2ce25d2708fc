// The hair spa's busiest frame and its scene load, from the game's own scene file.
//
// Busiest frame: the shower held over the forty bubbles and moved a little every frame, every
// bubble it touches washed (a tween of its fall and of its fade, the water layer's tweens), the
// four praise bursts and the shower's spray running. Its baseline is an empty frame of the same
// kind of world in the same run; the goal is at most 0.3 ms a frame.
//
// Scene load: parsing data/scenes/HairSpa.json and building it (every object, component and
// reference), against the design menu's file in the same run; the goal is at most 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/module_registrations.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_file.h"
#include "platform/log/log.h"
#include "platform/testing/test_world.h"
#include "spa/hair_spa.h"
#include "spa/shower_coll.h"
#include "spa/spa_objects.h"
#include "spa/tool_drag.h"
#include "support/figures.h"

namespace {

namespace fs = std::filesystem;

fs::path SceneFile(const char* name) { return fs::path(GAME_SOURCE_DATA_DIR) / "scenes" / (std::string(name) + ".json"); }

/// A world with the game's components, the spa loaded for design 5, and the shower in hand.
struct ShowerScene {
  std::unique_ptr<testing_support::TestWorld> tw;
  engine::GameObject* shower = nullptr;
  spa::ShowerColl* washer = nullptr;
  spa::HairSpa* hub = nullptr;
};

ShowerScene HoldTheShower() {
  ShowerScene s;
  app::RegisterGameModules();
  testing_support::TestWorldOptions options;
  options.useSourceData = true;
  s.tw = std::make_unique<testing_support::TestWorld>(options);
  engine::World& world = s.tw->world();
  core::GameManager::Instance().DesignNo = 5;
  world.scenes().RegisterFile("HairSpa", 4, SceneFile("HairSpa").string());
  world.scenes().LoadScene("HairSpa");
  s.tw->Tick(3);
  s.hub = spa::HairSpa::instance.Get();
  if (s.hub == nullptr) return s;
  // Straight to the shower: the clip off, the shampoo's foam on every bubble.
  s.hub->ClipClicked();
  s.tw->TickSeconds(1);
  s.hub->Shampo->SetActive(false);
  s.hub->Bubble->SetActive(true);
  for (const engine::ObjectRef& b : s.hub->Bubbles) spa::SetColour(*b.Get(), {1, 1, 1, 1});
  s.hub->ShowerCome();
  s.tw->TickSeconds(1);
  s.shower = s.hub->Shower.Get();
  s.washer = s.shower->transform().GetChild(2).gameObject().GetComponent<spa::ShowerColl>();
  for (const auto& p : s.hub->TaskPArticles) {
    p->loop = true;
    p->Play();
  }
  s.tw->PressOn(*s.shower);
  return s;
}

void BM_SpaShowerFrame(benchmark::State& state) {
  game_log::SetConsoleEnabled(false);
  ShowerScene s = HoldTheShower();
  if (s.washer == nullptr) {
    state.SkipWithError("the spa scene did not come up with its shower");
    return;
  }
  const engine::Vec3 head = s.hub->Bubble->transform().position();
  const engine::Vec3 reach = s.washer->transform().position() - s.shower->transform().position();
  std::vector<engine::Vec3> laidOut;
  for (const engine::ObjectRef& b : s.hub->Bubbles) laidOut.push_back(b->transform().localPosition());
  double seconds = 0;
  int frame = 0;
  long washed = 0;
  for (auto _ : state) {
    // Round and round over the bubbles; every second the washed bubbles come back and the
    // shower's count starts again, so it never finishes and every frame keeps washing.
    if (++frame % 60 == 0) {
      washed += s.washer->counter;
      s.washer->counter = 0;
      for (size_t i = 0; i < s.hub->Bubbles.size(); ++i) {
        engine::GameObject& b = *s.hub->Bubbles[i].Get();
        b.transform().SetLocalPosition(laidOut[i]);  // each wash lets a bubble slide down a little
        spa::SetTriggerEnabled(b, true);
      }
    }
    const float a = static_cast<float>(frame) * 0.12f;
    const engine::Vec3 at = head + engine::Vec3{150 * std::cos(a), 120 * std::sin(a), 0} - reach;
    s.tw->world().input().PushPointerMove(s.tw->WorldToScreen(at.xy()));
    const auto t0 = std::chrono::steady_clock::now();
    s.tw->world().Tick();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["ms_per_frame"] = seconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["held"] = s.shower->GetComponent<spa::ToolDrag>() != nullptr ? 1 : 0;
  // Bubbles washed a second of game time: the frames did wash, not merely move the shower.
  state.counters["washed_per_s"] = static_cast<double>(washed) * 60.0 / std::max(frame, 1);
}

void BM_EmptyFrame(benchmark::State& state) {
  game_log::SetConsoleEnabled(false);
  testing_support::TestWorld tw;
  tw.MakeObject("Main Camera").AddComponent<engine::Camera>();
  tw.Tick(3);
  for (auto _ : state) tw.world().Tick();
}

void LoadScene(benchmark::State& state, const char* name) {
  game_log::SetConsoleEnabled(false);
  app::RegisterGameModules();
  testing_support::TestWorldOptions options;
  options.useSourceData = true;
  testing_support::TestWorld tw(options);
  const fs::path file = SceneFile(name);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::string error;
    const std::shared_ptr<engine::SceneDocument> doc = engine::SceneDocument::Parse(file, error);
    const bool built = doc != nullptr && doc->Build(tw.world(), error);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!built) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.PauseTiming();
    tw.world().DestroySceneObjects();
    state.ResumeTiming();
  }
  state.counters["ms_per_load"] = seconds * 1e3 / static_cast<double>(state.iterations());
}

void BM_LoadHairSpa(benchmark::State& state) { LoadScene(state, "HairSpa"); }
void BM_LoadDesignSelection(benchmark::State& state) { LoadScene(state, "DesignSelection"); }

BENCHMARK(BM_SpaShowerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadHairSpa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDesignSelection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    results.PrintTimeFigure("spa frame, shower over 40 bubbles", "BM_SpaShowerFrame", "BM_EmptyFrame", "us");
    results.PrintCounterFigure("spa frame against the 0.3 ms goal", "BM_SpaShowerFrame", "ms_per_frame", "ms", 0.3,
                               "ms");
    results.PrintTimeFigure("HairSpa scene load", "BM_LoadHairSpa", "BM_LoadDesignSelection", "ms");
    results.PrintCounterFigure("HairSpa scene load against the 50 ms goal", "BM_LoadHairSpa", "ms_per_load", "ms",
                               50.0, "ms");
  });
}
