// Store figures: a cached read against a plain hash-map find, a committed write against the raw
// SQLite statement it wraps, and the slowest single write of a long burst against one 16 ms frame.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "support/figures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 64;
constexpr int kBurstWrites = 10000;

// Benchmarks write real files: TMPDIR points at the disk they should land on (bench.sh uses the
// build folder, where the game's own data folder would normally be).
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  [[nodiscard]] fs::path File(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

ScratchFolder& Scratch() {
  static ScratchFolder folder;
  return folder;
}

// Names shaped like the game's own keys.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> made;
    for (int i = 0; i < kKeyCount; ++i) made.push_back("design_" + std::to_string(i) + "_unlocked");
    return made;
  }();
  return keys;
}

void BM_StoreCachedRead(benchmark::State& state) {
  auto kv = store::KeyValueStore::Open(Scratch().File("read.db"));
  for (int i = 0; i < kKeyCount; ++i) kv->SetInt(Keys()[i], i);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kv->GetInt(Keys()[i]));
    i = (i + 1) % kKeyCount;
  }
}
BENCHMARK(BM_StoreCachedRead);

void BM_UnorderedMapFind(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  for (int i = 0; i < kKeyCount; ++i) map[Keys()[i]] = i;
  size_t i = 0;
  for (auto _ : state) {
    const auto it = map.find(Keys()[i]);
    benchmark::DoNotOptimize(it->second);
    i = (i + 1) % kKeyCount;
  }
}
BENCHMARK(BM_UnorderedMapFind);

void BM_StoreCommittedWrite(benchmark::State& state) {
  game_log::SetConsoleEnabled(false);
  auto kv = store::KeyValueStore::Open(Scratch().File("write.db"));
  int value = 0;
  for (auto _ : state) {
    kv->SetInt(Keys()[static_cast<size_t>(value) % kKeyCount], value);
    ++value;
  }
  if (!kv->IsPersistent()) state.SkipWithError("the store could not write its file");
}
BENCHMARK(BM_StoreCommittedWrite);

// The same file set-up as the store (WAL, synchronous=NORMAL, one row per key) with nothing of
// ours around the prepared statement. It keeps SQLite's automatic checkpoint, which runs on the
// writing thread; the store runs its checkpoints on a thread of its own, so this figure is the
// time the frame loop spends per write in either case.
void BM_RawSqliteWrite(benchmark::State& state) {
  sqlite3* db = nullptr;
  const std::string file = Scratch().File("raw.db").string();
  if (sqlite3_open_v2(file.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the raw SQLite file");
    sqlite3_close(db);
    return;
  }
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, value) "
               "WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1,
                     &stmt, nullptr);
  int value = 0;
  for (auto _ : state) {
    const std::string& key = Keys()[static_cast<size_t>(value) % kKeyCount];
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, 0);
    sqlite3_bind_int(stmt, 3, value);
    if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("raw SQLite write failed");
    sqlite3_reset(stmt);
    ++value;
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteWrite);

// The frame loop writes on its own thread: what matters is the worst write (a WAL checkpoint
// lands on one of them), not the mean.
void BM_SlowestOfBurstWrites(benchmark::State& state) {
  auto kv = store::KeyValueStore::Open(Scratch().File("burst.db"));
  double slowestMs = 0.0;
  for (auto _ : state) {
    for (int i = 0; i < kBurstWrites; ++i) {
      const auto start = std::chrono::steady_clock::now();
      if (i % 4 == 0) {
        kv->SetString(Keys()[static_cast<size_t>(i) % kKeyCount], "photo_" + std::to_string(i));
      } else {
        kv->SetInt(Keys()[static_cast<size_t>(i) % kKeyCount], i);
      }
      const auto took = std::chrono::steady_clock::now() - start;
      slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(took).count());
    }
  }
  state.counters["max_ms"] = slowestMs;
  state.SetItemsProcessed(state.iterations() * kBurstWrites);
}
BENCHMARK(BM_SlowestOfBurstWrites)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  game_log::SetConsoleEnabled(false);
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    results.PrintTimeFigure("cached store read (goal <= 50 ns)", "BM_StoreCachedRead",
                            "BM_UnorderedMapFind", "ns");
    results.PrintTimeFigure("committed store write (goal ratio <= 1.2)", "BM_StoreCommittedWrite",
                            "BM_RawSqliteWrite", "us");
    results.PrintCounterFigure("slowest of 10000 store writes (goal <= 16 ms)",
                               "BM_SlowestOfBurstWrites", "max_ms", "ms", 16.0, "ms");
  });
}
