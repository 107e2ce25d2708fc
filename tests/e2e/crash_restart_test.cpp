// A child's progress survives the game being killed at any moment. The real game program plays
// headless over one data folder and is killed with SIGKILL at random moments of its play, many
// times; after each kill the store must open sound and hold everything the game had committed
// before it died (coins never go down, unlocks never disappear), and at the end an uninterrupted
// run must still play through and pay. What counts as committed is read two ways: the store
// itself, read from a second, read-only connection just before the kill, and the coin balances
// the game logs after it wrote them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kCoinsKey = "TotalCoins";
constexpr const char* kCoinsLine = "PlayerPref coins wala = ";

// The int rows of the store file, read the way another program would while the game runs.
std::map<std::string, long long> ReadCommitted(const fs::path& file) {
  std::map<std::string, long long> rows;
  if (!fs::exists(file)) return rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* stmt = nullptr;
  // Before its first write the game may not have made the table yet: then nothing is committed.
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE type = 0", -1, &stmt, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW)
      rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
          sqlite3_column_int64(stmt, 1);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// One start of the game program, its log read line by line from a pipe.
class GameProcess {
 public:
  explicit GameProcess(const fs::path& dataDir) {
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> args{GAME_PROGRAM,    "--headless", "--autoplay", "--design",
                                  "5,1",           "--fake-ads", "--offline",  "--width",
                                  "320",           "--height",   "180",        "--data-dir",
                                  dataDir.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, GAME_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    if (rc != 0) {
      close(err[0]);
      pid_ = -1;
      return;
    }
    log_ = err[0];
  }
  ~GameProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Reap();
    }
    if (log_ >= 0) close(log_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  [[nodiscard]] bool started() const { return pid_ > 0 && log_ >= 0; }

  /// Reads log lines until `until` or until the game ends; false once it has ended.
  bool ReadUntil(Clock::time_point until, size_t maxLines = SIZE_MAX) {
    const size_t target = maxLines == SIZE_MAX ? SIZE_MAX : lines_ + maxLines;
    while (lines_ < target) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) return true;
      pollfd p{log_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      if (!ReadSome()) return false;
    }
    return true;
  }

  /// SIGKILL, then the rest of what it wrote before it died.
  void Kill() {
    kill(pid_, SIGKILL);
    while (ReadSome()) {
    }
    Reap();
  }

  /// Waits for the end of the game; its exit status, or -1 when it did not exit by itself.
  int Finish() {
    while (ReadSome()) {
    }
    return Reap();
  }

  [[nodiscard]] size_t lines() const { return lines_; }
  /// The last coin balance the game logged; a balance is logged after it was written.
  [[nodiscard]] std::optional<long long> loggedCoins() const { return loggedCoins_; }
  [[nodiscard]] bool logged(const std::string& fragment) const {
    return text_.find(fragment) != std::string::npos;
  }
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  pid_t pid_ = -1;
  int log_ = -1;
  std::string text_;
  size_t scanned_ = 0;
  size_t lines_ = 0;
  std::optional<long long> loggedCoins_;
  int status_ = 0;

  bool ReadSome() {
    char buffer[8192];
    const ssize_t n = read(log_, buffer, sizeof buffer);
    if (n <= 0) return false;
    text_.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = text_.find('\n', scanned_)) != std::string::npos; scanned_ = end + 1) {
      ++lines_;
      const size_t at = text_.find(kCoinsLine, scanned_);
      if (at != std::string::npos && at < end)
        loggedCoins_ = std::atoll(text_.c_str() + at + std::strlen(kCoinsLine));
    }
    return true;
  }

  int Reap() {
    if (pid_ <= 0) return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    waitpid(pid_, &status_, 0);
    pid_ = -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
};

// What the store must still hold after a kill, given what was committed before it. Read with the
// game's own store from a copy of what the kill left (the file and its log, not the shared
// memory index a reboot would drop), so the next run still meets the files as the kill left them.
void ExpectNothingLost(const std::map<std::string, long long>& before, const fs::path& file,
                       std::optional<long long> loggedCoins, const std::string& when) {
  const test_support::TempDir scratch;
  const fs::path copy = scratch / file.filename();
  for (const char* part : {"", "-wal"}) {
    std::error_code missing;
    fs::copy_file(file.string() + part, copy.string() + part, missing);
  }
  game_log::LogCapture log;
  std::unique_ptr<store::KeyValueStore> kv = store::KeyValueStore::Open(copy);
  EXPECT_FALSE(log.Contains("is damaged")) << when << ": " << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(kv->IsPersistent()) << when;
  for (const auto& [key, value] : before) {
    EXPECT_TRUE(kv->HasKey(key)) << when << ": '" << key << "' was committed and is gone";
    // Unlocks are only ever set to 1; coins only ever grow.
    if (key == kCoinsKey || (value == 1 && key.ends_with("Lock"))) {
      EXPECT_GE(kv->GetInt(key), value) << when << ": '" << key << "' went back";
    }
  }
  if (loggedCoins) {
    EXPECT_GE(kv->GetInt(kCoinsKey), *loggedCoins) << when << ": logged coins lost";
  }
}

TEST(CrashRestartTest, KillsAtRandomMomentsLoseNothingCommittedAndTheGamePlaysOn) {
  test_support::TempDir dir;
  const fs::path file = dir / "prefs.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  // A whole run first: how long and how many log lines a play is, here and now (a sanitized
  // build is several times slower), so the kills below fall all over it.
  size_t runLines = 0;
  Clock::duration runTime{};
  {
    const Clock::time_point start = Clock::now();
    GameProcess game(dir.path());
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.Finish(), 0) << game.text();
    runTime = Clock::now() - start;
    runLines = game.lines();
  }
  ASSERT_GT(runLines, 10u);
  ASSERT_GT(ReadCommitted(file).at(kCoinsKey), 0);

  constexpr int kKills = 16;
  int killedMidPlay = 0;
  for (int i = 0; i < kKills; ++i) {
    const std::string when = "kill " + std::to_string(i + 1);
    GameProcess game(dir.path());
    ASSERT_TRUE(game.started());
    bool running = true;
    if (i % 2 == 0) {
      // At a random moment of the play.
      const auto at = std::uniform_int_distribution<long long>(0, runTime.count())(random);
      running = game.ReadUntil(Clock::now() + Clock::duration(at));
    } else {
      // Just after a random log line: close behind the writes the game logs about.
      const size_t line = std::uniform_int_distribution<size_t>(1, runLines)(random);
      running = game.ReadUntil(Clock::now() + 4 * runTime, line);
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
    }
    const std::map<std::string, long long> committed = ReadCommitted(file);
    if (running) {
      game.Kill();
      ++killedMidPlay;
    } else {
      EXPECT_EQ(game.Finish(), 0) << when << ": " << game.text();
    }
    ExpectNothingLost(committed, file, game.loggedCoins(), when);
  }
  EXPECT_GE(killedMidPlay, kKills / 2) << "most kills must land while the game plays";

  // The game plays on: a whole run over what the kills left, paying again.
  const long long coinsBefore = ReadCommitted(file).at(kCoinsKey);
  GameProcess last(dir.path());
  ASSERT_TRUE(last.started());
  EXPECT_EQ(last.Finish(), 0) << last.text();
  EXPECT_FALSE(last.logged("is damaged"));
  // 20 coins a finished look, two looks; the videos the bot watches pay more while girls are
  // locked.
  EXPECT_GE(ReadCommitted(file).at(kCoinsKey), coinsBefore + 2 * 20);
  EXPECT_EQ(ReadCommitted(file).at("style14btnLock"), 1);
  EXPECT_EQ(ReadCommitted(file).at("style12btnLock"), 1);
}

// A store file that is not a sound store, found at launch.
struct BadStore {
  const char* name;
  std::string (*make)(const fs::path& scratch);
};

void PrintTo(const BadStore& c, std::ostream* out) { *out << c.name; }

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Garbage(const fs::path&) {
  std::string bytes;
  for (int i = 0; i < 6000; ++i) bytes.push_back(static_cast<char>(i * 31 + 7));
  return bytes;
}

// The first half of a store a real run left, as a disk that lost the rest would.
std::string TruncatedStore(const fs::path& scratch) {
  GameProcess game(scratch);
  game.Finish();
  std::unique_ptr<store::KeyValueStore>(store::KeyValueStore::Open(scratch / "prefs.db"))->Flush();
  const std::string bytes = ReadBytes(scratch / "prefs.db");
  return bytes.substr(0, bytes.size() / 2);
}

std::string OtherProgramsDatabase(const fs::path& scratch) {
  sqlite3* db = nullptr;
  const fs::path file = scratch / "other.db";
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE photos(id INTEGER PRIMARY KEY, path TEXT); INSERT INTO photos(path) "
               "VALUES('a.png');",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(file);
}

class BadStoreAtLaunchTest : public ::testing::TestWithParam<BadStore> {};

TEST_P(BadStoreAtLaunchTest, IsSetAsideUnchangedAndTheGamePlaysFromAFreshStore) {
  test_support::TempDir dir, scratch;
  const std::string bad = GetParam().make(scratch.path());
  ASSERT_FALSE(bad.empty());
  std::ofstream(dir / "prefs.db", std::ios::binary) << bad;

  GameProcess game(dir.path());
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.Finish(), 0) << game.text();
  EXPECT_TRUE(game.logged("is damaged")) << game.text();
  std::vector<fs::path> aside;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("prefs.db.corrupt-") &&
        !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
      aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadBytes(aside[0]) == bad) << "the file set aside is not the file found";
  EXPECT_GT(ReadCommitted(dir / "prefs.db").at(kCoinsKey), 0)
      << "the fresh store keeps this run's coins";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadStoreAtLaunchTest,
    ::testing::Values(BadStore{"Garbage", Garbage}, BadStore{"Truncated", TruncatedStore},
                      BadStore{"OtherProgramsDatabase", OtherProgramsDatabase}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
