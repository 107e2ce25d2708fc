/*
 * Measures what one frame costs a scheduler holding 100 waiting tasks. The template number picks
 * the kind of wait, all tasks start on one shared owner, and each timed pass begins a frame, then
 * resumes the frame waits, then the end-of-frame ones. A plain loop over 100 doubles is the
 * baseline.
 */
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/task_scheduler.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
namespace {
class Owner : public engine::Behaviour { GAME_COMPONENT(Owner) };
// At 1/60 s a frame, 1e9 seconds takes 6e10 frames, so the wait stays pending.
engine::Task Sleep() { co_await engine::WaitForSeconds{1e9f}; }
engine::Task Until(const bool* flag) { co_await engine::WaitUntil{[flag] { return *flag; }}; }
engine::Task Forever() { for (;;) co_await engine::NextFrame{}; }
template <int Kind>
void BM_Walk100(benchmark::State& st) {
  game_log::SetConsoleEnabled(false);
  engine::World world(std::make_unique<engine::SimulatedClock>());
  engine::Time time;
  engine::TaskScheduler tasks(time);
  Owner& o = world.CreateObject("o").AddComponent<Owner>();
  // Nothing sets this, so the condition waits stay pending for the whole run.
  bool flag = false;
  for (int i = 0; i < 100; ++i) tasks.Start(o, "t", Kind == 0 ? Sleep() : Kind == 1 ? Until(&flag) : Forever());
  for (auto _ : st) { time.BeginFrame(1.0 / 60); tasks.ResumeFrameWaits(); tasks.ResumeEndOfFrame(); }
}
// Baseline: the same 100 "is it due" checks as a hand-written loop over plain records.
void BM_Baseline100(benchmark::State& st) {
  std::vector<double> wake(100, 1e9); double now = 0;
  for (auto _ : st) { now += 1.0/60; int due = 0; for (double w : wake) due += now >= w; benchmark::DoNotOptimize(due); }
}
}
BENCHMARK(BM_Baseline100);
BENCHMARK(BM_Walk100<0>)->Name("Walk100_GameTimeWaits");
BENCHMARK(BM_Walk100<1>)->Name("Walk100_WaitUntil");
BENCHMARK(BM_Walk100<2>)->Name("Walk100_NextFrameResumes");
// The program's main (and its figure lines) is in trigger_bench.cpp.
