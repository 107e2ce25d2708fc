#pragma once
// The game's debug log. Game code writes its own texts here verbatim; tests capture it.
#include <fmt/format.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game_log {

enum class Level { Debug, Info, Warn, Error };

/// Writes one line to the debug log (thread-safe). The text is kept verbatim: braces in it are
/// not format fields.
void Write(Level level, std::string_view text);

inline void Debug(std::string_view text) { Write(Level::Debug, text); }
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warn(std::string_view text) { Write(Level::Warn, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

template <class... A>
void Debugf(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Infof(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warnf(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Errorf(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

/// Text from outside the game (an address, a package id, a message of the native side, a key
/// of a settings file) made fit for one log line: control characters, C1 controls, line
/// separators and bytes that are not UTF-8 are escaped (`\n`, `\x1b`, `\u0085`), a backslash is
/// doubled so an escape cannot be forged, and past `limit` bytes of escaped text the rest is cut
/// with a marker that names the full size. Use it for every outside piece of a log line.
[[nodiscard]] std::string Untrusted(std::string_view text, std::size_t limit = 256);

/// Silences the console (tests, benchmarks); captures still see every line.
void SetConsoleEnabled(bool enabled);
/// Lowest level shown on the console (default Info, or Debug when GAME_LOG_DEBUG is set in the
/// environment). Captures always see every level, Debug included.
void SetConsoleLevel(Level level);

struct Line {
  Level level;
  std::string text;
};

/// Records every line written while it lives (captures nest; each sees all lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<Line> Lines() const;
  [[nodiscard]] std::vector<std::string> Texts() const;
  /// True when some line contains `fragment`.
  [[nodiscard]] bool Contains(std::string_view fragment) const;
  /// Number of lines that contain `fragment`.
  [[nodiscard]] int Count(std::string_view fragment) const;
  void Clear();

  void Push(Level level, std::string_view text);  // called by the log

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace game_log
