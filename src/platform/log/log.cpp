/*
 * Hands each log line to every live capture and then, if the console filters let it through, to a
 * colored console on stderr. A capture adds itself to the shared state when it is built and leaves
 * it when destroyed. Write walks that list under the state's lock, so a capture cannot go away
 * halfway through receiving a line.
 */
#include "platform/log/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>

namespace game_log {
namespace {

spdlog::level::level_enum ToSpdlog(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  // A value outside the enum falls out of the switch and is shown as an error.
  return spdlog::level::err;
}

struct LogState {
  LogState()
      : console("game", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()),
        consoleLevel(std::getenv("GAME_LOG_DEBUG") != nullptr ? Level::Debug : Level::Info) {
    console.set_pattern("%H:%M:%S.%e %^%L%$ %v");
    // The console filter is ours (consoleLevel); spdlog itself lets everything through.
    console.set_level(spdlog::level::trace);
    console.flush_on(spdlog::level::warn);
  }

  spdlog::logger console;
  std::atomic<bool> consoleEnabled{true};
  std::atomic<Level> consoleLevel;
  std::mutex capturesMutex;
  std::vector<LogCapture*> captures;
};

// Never destroyed: objects with static lifetime may still log while the program shuts down.
LogState& State() {
  // A function-local static is initialised once even when two threads log first at the same time.
  static LogState* state = new LogState();
  return *state;
}

}  // namespace

void Write(Level level, std::string_view text) {
  LogState& state = State();
  {
    std::lock_guard lock(state.capturesMutex);
    // Locks nest in this order: the list's lock, then the capture's own inside Push. Push must not
    // log, because this mutex is not recursive.
    for (LogCapture* capture : state.captures) capture->Push(level, text);
  }
  if (state.consoleEnabled.load(std::memory_order_relaxed) &&
      level >= state.consoleLevel.load(std::memory_order_relaxed)) {
    // Passed as a finished message, not as a format string, so a text such as "{x}" reaches the
    // console unchanged.
    state.console.log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
  }
}

void SetConsoleEnabled(bool enabled) { State().consoleEnabled.store(enabled); }

void SetConsoleLevel(Level level) { State().consoleLevel.store(level); }

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.capturesMutex);
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.capturesMutex);
  std::erase(state.captures, this);
}

std::vector<Line> LogCapture::Lines() const {
  // The caller gets a copy made under the lock, so it can walk the lines while other threads keep
  // logging.
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  texts.reserve(lines_.size());
  for (const Line& line : lines_) texts.push_back(line.text);
  return texts;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  // Counts lines, not occurrences: "a" in the single line "banana" gives 1. An empty fragment
  // matches each line.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void LogCapture::Push(Level level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back(Line{level, std::string(text)});
}

}  // namespace game_log
