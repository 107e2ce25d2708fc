#pragma once
// Work handed to a thread of its own when the process can start threads, else done at once on
// this one: a machine (or a browser page) that gives the game no thread still parses its scenes
// and writes its photos, a frame later than it would have.
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

/// Whether this process can start a thread, asked once. std::async cannot be asked itself: a
/// thread it is refused leaves the future it made waiting for ever.
[[nodiscard]] inline bool ThreadsAvailable() {
  static const bool available = [] {
    try {
      std::thread probe([] {});
      probe.join();
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }();
  return available;
}

/// std::async(std::launch::async, work) where threads can be had; otherwise the work runs here
/// and the future comes back ready (its value, or the exception the work threw).
template <class Work>
[[nodiscard]] std::future<std::invoke_result_t<Work&>> RunOnWorker(Work work) {
  if (ThreadsAvailable()) return std::async(std::launch::async, std::move(work));
  using Result = std::invoke_result_t<Work&>;
  std::promise<Result> done;
  try {
    if constexpr (std::is_void_v<Result>) {
      work();
      done.set_value();
    } else {
      done.set_value(work());
    }
  } catch (...) {
    done.set_exception(std::current_exception());
  }
  return done.get_future();
}

}  // namespace engine
