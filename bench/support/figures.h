#pragma once
// Figures of a benchmark program. Each program measures our code and a baseline (the raw library
// call, a hand-written minimal loop) in the same run, then prints one line per figure:
//
//   FIGURE cached store read: 18.2 ns | baseline 11.9 ns | ratio 1.53
//
// ./bench.sh runs every program under build-release/bench/ and shows these lines without the
// "FIGURE " prefix. The ratio is value / baseline, so "at most 1.2x the raw call" reads
// "ratio <= 1.2", and a goal given as a limit (a 16 ms frame) is the baseline itself.
//
// Use, in place of BENCHMARK_MAIN():
//
//   BENCHMARK(BM_StoreRead);
//   BENCHMARK(BM_MapFind);
//   BENCHMARK(BM_SlowestWrite)->Iterations(1);  // sets state.counters["max_ms"]
//
//   int main(int argc, char** argv) {
//     return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
//       results.PrintTimeFigure("cached store read", "BM_StoreRead", "BM_MapFind");
//       results.PrintCounterFigure("slowest write", "BM_SlowestWrite", "max_ms", "ms", 16.0, "ms");
//     });
//   }
//
// Runs are found by their full name ("BM_Write/64", "BM_Once/iterations:1") or by the name of
// the benchmark alone. With --benchmark_repetitions the median repetition is used. A figure whose
// runs were filtered out or failed prints a note on stderr instead of a line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench_support {

/// What one benchmark run measured.
struct RunResult {
  double nsPerIteration = 0.0;             // wall-clock (or manual) time of one iteration
  std::map<std::string, double> counters;  // user counters, rates already divided out
};

/// Prints one figure line: `FIGURE name: value unit | baseline value unit | ratio r`.
inline void PrintFigure(std::string_view name, double value, std::string_view unit, double baseline,
                        std::string_view baselineUnit) {
  char line[512];
  const double ratio = baseline != 0.0 ? value / baseline : 0.0;
  std::snprintf(line, sizeof line, "FIGURE %.*s: %.4g %.*s | baseline %.4g %.*s | ratio %.2f\n",
                static_cast<int>(name.size()), name.data(), value, static_cast<int>(unit.size()),
                unit.data(), baseline, static_cast<int>(baselineUnit.size()), baselineUnit.data(),
                ratio);
  std::cout << line << std::flush;
}

/// The console reporter of Google Benchmark that also keeps every finished run by name.
class Results : public benchmark::ConsoleReporter {
 public:
  Results() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      RunResult result;
      result.nsPerIteration = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      for (const auto& [name, counter] : run.counters) result.counters[name] = counter.value;
      runs_[run.run_name.str()].push_back(result);
      if (run.run_name.str() != run.run_name.function_name) {
        runs_[run.run_name.function_name].push_back(result);
      }
    }
  }

  /// The run called `name` (median of its repetitions), if it ran.
  [[nodiscard]] std::optional<RunResult> Find(std::string_view name) const {
    const auto it = runs_.find(std::string(name));
    if (it == runs_.end() || it->second.empty()) return std::nullopt;
    std::vector<RunResult> sorted = it->second;
    std::sort(sorted.begin(), sorted.end(), [](const RunResult& a, const RunResult& b) {
      return a.nsPerIteration < b.nsPerIteration;
    });
    return sorted[sorted.size() / 2];
  }

  /// Time per iteration of `run` against that of `baselineRun`, in `unit` (ns, us, ms or s).
  void PrintTimeFigure(std::string_view figure, std::string_view run, std::string_view baselineRun,
                       std::string_view unit = "ns") const {
    const std::optional<RunResult> ours = Need(figure, run);
    const std::optional<RunResult> base = Need(figure, baselineRun);
    if (!ours || !base) return;
    const double scale = NsPer(unit);
    PrintFigure(figure, ours->nsPerIteration / scale, unit, base->nsPerIteration / scale, unit);
  }

  /// A user counter of `run` against a fixed goal (`baseline` in `baselineUnit`).
  void PrintCounterFigure(std::string_view figure, std::string_view run, std::string_view counter,
                          std::string_view unit, double baseline,
                          std::string_view baselineUnit) const {
    const std::optional<RunResult> ours = Need(figure, run);
    if (!ours) return;
    const auto it = ours->counters.find(std::string(counter));
    if (it == ours->counters.end()) {
      std::cerr << "figure '" << figure << "' skipped: run " << run << " has no counter " << counter
                << "\n";
      return;
    }
    PrintFigure(figure, it->second, unit, baseline, baselineUnit);
  }

  /// The same user counter of two runs.
  void PrintCounterFigure(std::string_view figure, std::string_view run,
                          std::string_view baselineRun, std::string_view counter,
                          std::string_view unit) const {
    const std::optional<RunResult> ours = Need(figure, run);
    const std::optional<RunResult> base = Need(figure, baselineRun);
    if (!ours || !base) return;
    const auto mine = ours->counters.find(std::string(counter));
    const auto theirs = base->counters.find(std::string(counter));
    if (mine == ours->counters.end() || theirs == base->counters.end()) {
      std::cerr << "figure '" << figure << "' skipped: counter " << counter << " missing\n";
      return;
    }
    PrintFigure(figure, mine->second, unit, theirs->second, unit);
  }

 private:
  [[nodiscard]] std::optional<RunResult> Need(std::string_view figure, std::string_view run) const {
    std::optional<RunResult> found = Find(run);
    if (!found) std::cerr << "figure '" << figure << "' skipped: run " << run << " did not run\n";
    return found;
  }

  [[nodiscard]] static double NsPer(std::string_view unit) {
    if (unit == "us") return 1e3;
    if (unit == "ms") return 1e6;
    if (unit == "s") return 1e9;
    return 1.0;
  }

  std::map<std::string, std::vector<RunResult>> runs_;
};

/// The whole main of a benchmark program: runs the registered benchmarks (honouring the usual
/// --benchmark_* flags, --benchmark_out included), then lets `printFigures` print its lines.
inline int RunAndReport(int argc, char** argv,
                        const std::function<void(const Results&)>& printFigures) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Results results;
  benchmark::RunSpecifiedBenchmarks(&results);
  std::cout << std::flush;
  printFigures(results);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
