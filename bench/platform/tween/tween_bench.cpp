// Cost of one frame of the tween stage, per running tween, against a hand-written loop over
// plain records doing the same easing and the same writes.
//
// Our tweens pay for what the hand loop skips: finding the target object through its handle
// (and noticing when it is gone), pause/delay/loop bookkeeping and the choice of curve.
#include <cstdint>
#include <array>
#include <tweeny/easing.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "support/figures.h"

namespace {

constexpr int kValueTweens = 64'000;
constexpr int kValueOwners = 64;
constexpr int kMoveTweens = 10'000;
constexpr double kFrame = 1.0 / 60.0;
// Long enough that no tween ends while the benchmark runs.
constexpr float kLongSeconds = 1e6f;

std::unique_ptr<engine::World> MakeWorld() {
  game_log::SetConsoleEnabled(false);
  return std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(kFrame));
}

void CountPerTween(benchmark::State& state, int tweens) {
  // Inverted rate: seconds of the run per tween-frame, scaled to nanoseconds.
  state.counters["ns_per_tween"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * tweens / 1e9,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// --- 64,000 value tweens -------------------------------------------------------------------

void BM_ValueTweens(benchmark::State& state) {
  auto world = MakeWorld();
  std::vector<float> sink(kValueTweens);
  for (int owner = 0; owner < kValueOwners; ++owner) {
    engine::GameObject& object = world->CreateObject("owner");
    for (int k = 0; k < kValueTweens / kValueOwners; ++k) {
      float* out = &sink[static_cast<size_t>(owner * (kValueTweens / kValueOwners) + k)];
      tween::Tween::Value(object, 0.0f, 1.0f, kLongSeconds, [out](float v) { *out = v; });
    }
  }
  auto& manager = world->Extension<tween::TweenManager>();
  for (auto _ : state) {
    world->time().BeginFrame(kFrame);
    manager.Update();
    benchmark::DoNotOptimize(sink.data());
  }
  if (manager.ActiveCount() != kValueTweens) state.SkipWithError("tweens ended early");
  CountPerTween(state, kValueTweens);
}

struct PlainValue {
  float from, to, duration, elapsed;
};

// The same store with neighbours on different curves, as a scene that starts a pop and a fade
// for each of its buttons fills it. The frame loop steps runs on one curve with that curve
// fixed; here no two neighbours share one, so each tween has its curve chosen.
constexpr tween::Ease kMixedCurves[] = {tween::Ease::OutQuad, tween::Ease::OutBack,
                                        tween::Ease::Linear, tween::Ease::InOutSine};

[[gnu::always_inline]] inline float MixedCurve(tween::Ease ease, float p) {
  switch (ease) {
    case tween::Ease::OutQuad: return tweeny::easing::quadraticOut.run(p, 0.0f, 1.0f);
    case tween::Ease::OutBack: return tweeny::easing::backOut.run(p, 0.0f, 1.0f);
    case tween::Ease::InOutSine: return tweeny::easing::sinusoidalInOut.run(p, 0.0f, 1.0f);
    default: return p;
  }
}

void BM_MixedCurveValueTweens(benchmark::State& state) {
  auto world = MakeWorld();
  std::vector<float> sink(kValueTweens);
  for (int owner = 0; owner < kValueOwners; ++owner) {
    engine::GameObject& object = world->CreateObject("owner");
    for (int k = 0; k < kValueTweens / kValueOwners; ++k) {
      const auto i = static_cast<size_t>(owner * (kValueTweens / kValueOwners) + k);
      float* out = &sink[i];
      tween::Tween::Value(object, 0.0f, 1.0f, kLongSeconds, [out](float v) { *out = v; })
          .SetEase(kMixedCurves[i % std::size(kMixedCurves)]);
    }
  }
  auto& manager = world->Extension<tween::TweenManager>();
  for (auto _ : state) {
    world->time().BeginFrame(kFrame);
    manager.Update();
    benchmark::DoNotOptimize(sink.data());
  }
  if (manager.ActiveCount() != kValueTweens) state.SkipWithError("tweens ended early");
  CountPerTween(state, kValueTweens);
}

// The hand loop for it: the curve is chosen per record, among the four in use.
void BM_MixedCurveValueBaseline(benchmark::State& state) {
  auto world = MakeWorld();
  std::vector<float> sink(kValueTweens);
  std::vector<PlainValue> records(kValueTweens, PlainValue{0.0f, 1.0f, kLongSeconds, 0.0f});
  std::vector<tween::Ease> curves;
  std::vector<std::function<void(float)>> updates;
  for (int i = 0; i < kValueTweens; ++i) {
    float* out = &sink[static_cast<size_t>(i)];
    updates.emplace_back([out](float v) { *out = v; });
    curves.push_back(kMixedCurves[static_cast<size_t>(i) % std::size(kMixedCurves)]);
  }
  for (auto _ : state) {
    world->time().BeginFrame(kFrame);
    const float dt = world->time().deltaTime();
    for (size_t i = 0; i < records.size(); ++i) {
      PlainValue& r = records[i];
      r.elapsed += dt;
      const float p = r.elapsed < r.duration ? r.elapsed / r.duration : 1.0f;
      const float e = MixedCurve(curves[i], p);
      updates[i](r.from * (1.0f - e) + r.to * e);
    }
    benchmark::DoNotOptimize(sink.data());
  }
  CountPerTween(state, kValueTweens);
}

// The same curve, the same callback per value: the least any value tween can cost.
void BM_ValueBaseline(benchmark::State& state) {
  auto world = MakeWorld();  // for the same clock arithmetic
  std::vector<float> sink(kValueTweens);
  std::vector<PlainValue> records(kValueTweens, PlainValue{0.0f, 1.0f, kLongSeconds, 0.0f});
  std::vector<std::function<void(float)>> updates;
  for (int i = 0; i < kValueTweens; ++i) {
    float* out = &sink[static_cast<size_t>(i)];
    updates.emplace_back([out](float v) { *out = v; });
  }
  for (auto _ : state) {
    world->time().BeginFrame(kFrame);
    const float dt = world->time().deltaTime();
    for (size_t i = 0; i < records.size(); ++i) {
      PlainValue& r = records[i];
      r.elapsed += dt;
      const float p = r.elapsed < r.duration ? r.elapsed / r.duration : 1.0f;
      const float e = tweeny::easing::quadraticOut.run(p, 0.0f, 1.0f);
      updates[i](r.from * (1.0f - e) + r.to * e);
    }
    benchmark::DoNotOptimize(sink.data());
  }
  CountPerTween(state, kValueTweens);
}

// The bare arithmetic, writing straight into the array (no callback at all).
void BM_ValueMathOnly(benchmark::State& state) {
  auto world = MakeWorld();
  std::vector<float> sink(kValueTweens);
  std::vector<PlainValue> records(kValueTweens, PlainValue{0.0f, 1.0f, kLongSeconds, 0.0f});
  for (auto _ : state) {
    world->time().BeginFrame(kFrame);
    const float dt = world->time().deltaTime();
    for (size_t i = 0; i < records.size(); ++i) {
      PlainValue& r = records[i];
      r.elapsed += dt;
      const float p = r.elapsed < r.duration ? r.elapsed / r.duration : 1.0f;
      const float e = tweeny::easing::quadraticOut.run(p, 0.0f, 1.0f);
      sink[i] = r.from * (1.0f - e) + r.to * e;
    }
    benchmark::DoNotOptimize(sink.data());
  }
  CountPerTween(state, kValueTweens);
}

// --- 10,000 position tweens, one per object ------------------------------------------------

std::vector<engine::GameObject*> MakeObjects(engine::World& world) {
  std::vector<engine::GameObject*> objects;
  objects.reserve(kMoveTweens);
  for (int i = 0; i < kMoveTweens; ++i) {
    engine::GameObject& o = world.CreateObject("mover");
    o.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    objects.push_back(&o);
  }
  return objects;
}

void BM_MoveTweens(benchmark::State& state) {
  auto world = MakeWorld();
  for (engine::GameObject* o : MakeObjects(*world))
    tween::Tween::Move(*o, {0, 500, 0}, kLongSeconds);
  auto& manager = world->Extension<tween::TweenManager>();
  for (auto _ : state) {
    world->time().BeginFrame(kFrame);
    manager.Update();
  }
  if (manager.ActiveCount() != kMoveTweens) state.SkipWithError("tweens ended early");
  CountPerTween(state, kMoveTweens);
}

struct PlainMove {
  engine::Transform* transform;
  engine::Vec3 from, to;
  float duration, elapsed;
};

void BM_MoveBaseline(benchmark::State& state) {
  auto world = MakeWorld();
  std::vector<PlainMove> records;
  for (engine::GameObject* o : MakeObjects(*world))
    records.push_back({&o->transform(), o->transform().position(), {0, 500, 0}, kLongSeconds, 0});
  for (auto _ : state) {
    world->time().BeginFrame(kFrame);
    const float dt = world->time().deltaTime();
    for (PlainMove& r : records) {
      r.elapsed += dt;
      const float p = r.elapsed < r.duration ? r.elapsed / r.duration : 1.0f;
      const float e = tweeny::easing::quadraticOut.run(p, 0.0f, 1.0f);
      r.transform->SetPosition(r.from * (1.0f - e) + r.to * e);
    }
  }
  CountPerTween(state, kMoveTweens);
}

}  // namespace

BENCHMARK(BM_ValueTweens);
BENCHMARK(BM_ValueBaseline);
BENCHMARK(BM_ValueMathOnly);
BENCHMARK(BM_MixedCurveValueTweens);
BENCHMARK(BM_MixedCurveValueBaseline);
BENCHMARK(BM_MoveTweens);
BENCHMARK(BM_MoveBaseline);

int main(int argc, char** argv) {
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    results.PrintCounterFigure("value tween frame, per tween", "BM_ValueTweens",
                               "BM_ValueBaseline", "ns_per_tween", "ns");
    results.PrintCounterFigure("value tween frame vs bare math, per tween", "BM_ValueTweens",
                               "BM_ValueMathOnly", "ns_per_tween", "ns");
    results.PrintCounterFigure("value tween frame, neighbours on other curves, per tween",
                               "BM_MixedCurveValueTweens", "BM_MixedCurveValueBaseline",
                               "ns_per_tween", "ns");
    results.PrintCounterFigure("move tween frame, per tween", "BM_MoveTweens", "BM_MoveBaseline",
                               "ns_per_tween", "ns");
  });
}
