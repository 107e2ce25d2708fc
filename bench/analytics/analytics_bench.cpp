// The main-thread queue: what a frame pays when nothing is queued, and how many actions per
// second four ad threads get through it while the main thread drains once per frame (frames
// of 1 ms, so a run spans a few hundred of them). The queue is a world's, as in the game: the
// dispatcher drains the queue it holds, ad callbacks post through the handle they were given,
// and a thread that knows no world posts through the static Enqueue.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "analytics/thread_dispatcher.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "support/figures.h"

namespace {

using analytics::ThreadDispatcher;

constexpr int kProducers = 4;
constexpr int kActions = 1'000'000;
constexpr std::chrono::microseconds kFrame{1000};

/// One run of the game with its dispatcher made, as the ads manager makes it at start-up.
struct GameWorld {
  engine::World world{std::make_unique<engine::SimulatedClock>()};
  GameWorld() { ThreadDispatcher::Initialize(); }
  ThreadDispatcher::Queue& queue() { return ThreadDispatcher::QueueIn(world); }
};

/// What the dispatcher's late update runs every frame: its world's queue, drained empty.
void BM_EmptyDrain(benchmark::State& state) {
  GameWorld game;
  ThreadDispatcher::Queue& queue = game.queue();
  queue.Drain();
  for (auto _ : state) {
    queue.Drain();
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_drain"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// The least a frame could pay to learn the queue is empty: one acquire load of a flag.
void BM_AtomicLoadBaseline(benchmark::State& state) {
  static std::atomic<bool> empty{true};
  for (auto _ : state) {
    bool value = empty.load(std::memory_order_acquire);
    benchmark::DoNotOptimize(value);
    benchmark::ClobberMemory();
  }
}

/// Four producers enqueue kActions in all while this thread runs simulated frames of
/// kFrame each, draining once per frame. Every action marks its slot, so the run checks each
/// ran exactly once.
template <class Enqueue, class Drain>
void RunProducers(benchmark::State& state, Enqueue enqueue, Drain drainFrame) {
  std::vector<std::uint8_t> runs(kActions);
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(runs.begin(), runs.end(), 0);
    std::atomic<int> finished{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
      producers.emplace_back([&, p] {
        while (!go.load(std::memory_order_acquire)) {
        }
        for (int i = p; i < kActions; i += kProducers)
          enqueue([&runs, i] { ++runs[static_cast<size_t>(i)]; });
        finished.fetch_add(1, std::memory_order_release);
      });
    }
    state.ResumeTiming();
    go.store(true, std::memory_order_release);
    auto frameEnd = std::chrono::steady_clock::now();
    while (finished.load(std::memory_order_acquire) < kProducers) {
      frameEnd += kFrame;
      std::this_thread::sleep_until(frameEnd);  // the rest of the frame's work
      drainFrame();
      ++frames;
    }
    drainFrame();
    ++frames;
    for (std::thread& t : producers) t.join();
    state.PauseTiming();
    for (int i = 0; i < kActions; ++i) {
      if (runs[static_cast<size_t>(i)] != 1) {
        state.SkipWithError("an action did not run exactly once");
        break;
      }
    }
    state.ResumeTiming();
  }
  state.counters["actions_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kActions, benchmark::Counter::kIsRate);
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

/// Ad callbacks: each posts through the handle of the world that set it up.
void BM_DispatcherFourProducers(benchmark::State& state) {
  GameWorld game;
  const ThreadDispatcher::QueueHandle handle = ThreadDispatcher::HandleOf(game.world);
  ThreadDispatcher::Queue& queue = game.queue();
  RunProducers(
      state, [&](std::function<void()> action) { handle.Enqueue(std::move(action)); },
      [&] { queue.Drain(); });
}

/// Threads that know no world: the static Enqueue finds the running game's queue.
void BM_DispatcherFourProducersStatic(benchmark::State& state) {
  GameWorld game;
  ThreadDispatcher::Queue& queue = game.queue();
  RunProducers(
      state, [](std::function<void()> action) { ThreadDispatcher::Enqueue(std::move(action)); },
      [&] { queue.Drain(); });
}

/// A hand-written queue: a plain mutex and a vector swapped out once per frame, actions run
/// outside the lock.
void BM_MutexVectorFourProducers(benchmark::State& state) {
  std::mutex mutex;
  std::vector<std::function<void()>> pending, running;
  RunProducers(
      state,
      [&](std::function<void()> action) {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(action));
      },
      [&] {
        {
          std::lock_guard lock(mutex);
          running.swap(pending);
        }
        for (auto& action : running) action();
        running.clear();
      });
}

BENCHMARK(BM_EmptyDrain);
BENCHMARK(BM_AtomicLoadBaseline);
BENCHMARK(BM_DispatcherFourProducers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DispatcherFourProducersStatic)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_MutexVectorFourProducers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  game_log::SetConsoleEnabled(false);
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    results.PrintTimeFigure("empty per-frame drain", "BM_EmptyDrain", "BM_AtomicLoadBaseline");
    results.PrintCounterFigure("empty per-frame drain against the 2 ns goal", "BM_EmptyDrain",
                               "ns_per_drain", "ns", 2.0, "ns");
    results.PrintCounterFigure("4 producers, 1M actions, drained per frame",
                               "BM_DispatcherFourProducers", "BM_MutexVectorFourProducers",
                               "actions_per_s", "actions/s");
    results.PrintCounterFigure("4 producers through the static Enqueue, drained per frame",
                               "BM_DispatcherFourProducersStatic", "BM_MutexVectorFourProducers",
                               "actions_per_s", "actions/s");
  });
}
