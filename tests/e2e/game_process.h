#pragma once
// The real game program as a test starts it: headless, its log read line by line from a pipe,
// killed or waited for; and the store it left, read as another program would.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

inline constexpr const char* kCoinsKey = "TotalCoins";
// The balance the game logs after each payment it wrote: a video's, a finished look's.
inline constexpr const char* kCoinsLines[] = {"PlayerPref coins wala = ", "Congratulations: "};

/// The int rows of the store file, read from a read-only connection (safe while the game runs).
inline std::map<std::string, long long> ReadCommitted(const std::filesystem::path& file) {
  std::map<std::string, long long> rows;
  if (!std::filesystem::exists(file)) return rows;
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

struct GameOptions {
  /// What the bot plays.
  std::string designs = "5,1";
  /// 0: no limit; otherwise the largest file the game may write, as a disk that is full beyond
  /// it (writes past it fail with EFBIG instead of killing the game).
  uint64_t fileSizeLimit = 0;
  /// The screen, and so the size of its photos.
  int width = 320;
  int height = 180;
  /// More arguments, after the usual ones.
  std::vector<std::string> extraArgs{};
};

/// One start of the game program.
class GameProcess {
 public:
  using Clock = std::chrono::steady_clock;

  explicit GameProcess(const std::filesystem::path& dataDir, const GameOptions& options = {}) {
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) return;
    std::vector<std::string> args{GAME_PROGRAM,
                                  "--headless",
                                  "--autoplay",
                                  "--design",
                                  options.designs,
                                  "--fake-ads",
                                  "--online",
                                  "--width",
                                  std::to_string(options.width),
                                  "--height",
                                  std::to_string(options.height),
                                  "--data-dir",
                                  dataDir.string()};
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
    // Everything the child needs is made before the fork: after it only system calls.
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      if (options.fileSizeLimit != 0) {
        signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      execv(GAME_PROGRAM, argv.data());
      _exit(127);
    }
    close(err[1]);
    if (pid_ < 0) {
      close(err[0]);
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

  /// Reads log lines until `until`, until `maxLines` more were read, or until the game ends;
  /// false once it has ended.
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

  /// Reads until `times` lines hold `fragment`; false when the game ended (or `until` passed)
  /// first.
  bool ReadUntilLogged(const std::string& fragment, Clock::time_point until, int times = 1) {
    while (Count(fragment) < times) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) return false;
      pollfd p{log_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      if (!ReadSome()) return Count(fragment) >= times;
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

  /// As Finish, but a game still running at `until` is killed: -1 then.
  int FinishBy(Clock::time_point until) {
    if (ReadUntil(until)) {
      Kill();
      return -1;
    }
    return Reap();
  }

  [[nodiscard]] size_t lines() const { return lines_; }
  /// The last coin balance the game logged; a balance is logged after it was written.
  [[nodiscard]] std::optional<long long> loggedCoins() const { return loggedCoins_; }
  [[nodiscard]] bool logged(const std::string& fragment) const {
    return text_.find(fragment) != std::string::npos;
  }
  [[nodiscard]] int Count(const std::string& fragment) const {
    int n = 0;
    for (size_t at = text_.find(fragment); at != std::string::npos;
         at = text_.find(fragment, at + 1))
      ++n;
    return n;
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
      for (const char* line : kCoinsLines) {
        const size_t at = text_.find(line, scanned_);
        if (at != std::string::npos && at < end)
          loggedCoins_ = std::atoll(text_.c_str() + at + std::strlen(line));
      }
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

}  // namespace e2e
