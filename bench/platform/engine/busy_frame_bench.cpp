// One busy frame of a salon scene against an empty frame over the same objects: 2,000 objects,
// 200 trigger areas (50 of them moving every frame), 500 running tweens and 100 timed tasks, on
// the simulated clock. The goal is at most 300 us per frame.
//
// The figure lines belong in the program's main (trigger_bench.cpp):
//   results.PrintTimeFigure("busy frame, 2000 objects", "BM_BusyFrame", "BM_EmptyTick", "us");
//   results.PrintCounterFigure("busy frame against the 300 us goal", "BM_BusyFrame",
//                              "us_per_frame", "us", 300.0, "us");
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/testing/test_world.h"
#ifdef GAME_BENCH_HAS_TWEEN
#include "platform/tween/tween.h"
#endif

namespace {

constexpr int kObjects = 2000;
constexpr int kAreas = 200;
constexpr int kMovingAreas = 50;
constexpr int kTweens = 500;
constexpr int kTasks = 100;
constexpr int kSpinners = 500;

// Swings back and forth across a row of resting areas, so contacts start and end all the time.
class Swinger : public engine::Behaviour {
  GAME_COMPONENT(Swinger)
 public:
  float phase = 0;
  void Start() override { baseX_ = transform().localPosition().x; }
  void Update() override {
    phase += world().time().deltaTime();
    engine::Vec3 p = transform().localPosition();
    p.x = baseX_ + std::sin(phase * 3.0f) * 4.0f;
    transform().SetLocalPosition(p);
  }

 private:
  float baseX_ = 0;
};

class Spinner : public engine::Behaviour {
  GAME_COMPONENT(Spinner)
 public:
  void Update() override {
    transform().SetLocalRotationZ(transform().localRotationZ() + 90 * world().time().deltaTime());
  }
};

// A timed task that waits a little game time, counts, and waits again.
class Waiter : public engine::Behaviour {
  GAME_COMPONENT(Waiter)
 public:
  int wakes = 0;
  void Start() override { StartCoroutine(Loop()); }

 private:
  engine::Task Loop() {
    for (;;) {
      co_await engine::WaitForSeconds{0.05f + 0.001f * static_cast<float>(wakes % 7)};
      ++wakes;
      co_await engine::NextFrame{};
    }
  }
};

struct Scene {
  std::unique_ptr<testing_support::TestWorld> tw;
  engine::World& world() { return tw->world(); }
};

// Objects in a few dozen groups (a scene is a shallow tree, not a flat list).
Scene MakeScene(bool busy) {
  Scene s{std::make_unique<testing_support::TestWorld>()};
  engine::World& w = s.world();
  std::vector<engine::GameObject*> groups;
  for (int g = 0; g < 40; ++g) groups.push_back(&w.CreateObject("Group"));
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < kObjects - 40; ++i) {
    auto& o = w.CreateObject("Item", groups[static_cast<size_t>(i % 40)]);
    o.transform().SetLocalPosition(
        {static_cast<float>(i % 50) * 0.4f - 10, static_cast<float>(i / 50) * 0.3f - 6, 0});
    objects.push_back(&o);
  }
  if (!busy) return s;
  for (int i = 0; i < kAreas; ++i) {
    auto& o = *objects[static_cast<size_t>(i)];
    if (i % 2 == 0)
      o.AddComponent<engine::BoxCollider2D>().size = {0.5f, 0.5f};
    else
      o.AddComponent<engine::CircleCollider2D>().radius = 0.3f;
    if (i < kMovingAreas) o.AddComponent<Swinger>().phase = static_cast<float>(i);
  }
  for (int i = 0; i < kSpinners; ++i)
    objects[static_cast<size_t>(kAreas + i)]->AddComponent<Spinner>();
  for (int i = 0; i < kTasks; ++i)
    objects[static_cast<size_t>(kAreas + kSpinners + i)]->AddComponent<Waiter>();
#ifdef GAME_BENCH_HAS_TWEEN
  for (int i = 0; i < kTweens; ++i) {
    auto& o = *objects[static_cast<size_t>(kAreas + kSpinners + kTasks + i)];
    if (i % 2 == 0)
      tween::Tween::Scale(o, {1.5f, 1.5f, 1}, 0.7f).SetLoops(-1, true);
    else
      tween::Tween::MoveLocal(o, o.transform().localPosition() + engine::Vec3{0, 1, 0}, 1.1f)
          .SetLoops(-1, true);
  }
#else
  (void)kTweens;  // the tween layer is not in this build: the busy frame runs without tweens
#endif
  s.tw->Tick(3);  // everything has started and the contacts have settled in
  return s;
}

void RunFrames(benchmark::State& state, bool busy) {
  game_log::SetConsoleEnabled(false);
  Scene s = MakeScene(busy);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    s.world().Tick();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["contacts"] = s.world().physics().ContactCount();
}

void BM_BusyFrame(benchmark::State& state) { RunFrames(state, true); }
void BM_EmptyTick(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyTick)->Unit(benchmark::kMicrosecond);
