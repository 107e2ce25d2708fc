#pragma once
// Timed tasks: C++20 coroutines owned by a behaviour, resumed by the world's scheduler.
//
//   engine::Task HairSpa::ShowTools() {
//     co_await engine::WaitForSeconds{1.0f};       // game time (stops while time scale is 0)
//     tools->SetActive(true);
//     co_await engine::WaitUntil{[this] { return done; }};
//     co_yield 42;                                 // readable as the task's last value
//   }
//   StartCoroutine(ShowTools());
#include <any>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

struct NextFrame {};
struct WaitForSeconds { float seconds = 0; };
struct WaitForSecondsRealtime { float seconds = 0; };
struct WaitForEndOfFrame {};
namespace detail {
/// Keeps a condition off the coroutine frame until the task hands it to the scheduler: g++ 12
/// destroys the temporary of a `co_await WaitUntil{...}` expression a second time when a task
/// is stopped while it waits, so the wait object itself must hold nothing that needs freeing.
uint32_t StashCondition(std::function<bool()> condition);
std::function<bool()> TakeCondition(uint32_t token);

/// A condition written inside the co_await expression is a temporary of that expression, which
/// g++ 12 may destroy twice when the task is stopped mid-wait: it must own nothing.
template <class F>
constexpr void CheckConditionTemporary() {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                "a wait condition written in place must capture only pointers, references or plain "
                "values (this, raw pointers), never owning objects such as shared_ptr or strings");
}
}  // namespace detail

/// Waits until the condition is true (checked once a frame, from the next frame on).
struct WaitUntil {
  template <class F>
  WaitUntil(F&& condition)  // NOLINT: written as WaitUntil{[...] { ... }}
      : token(detail::StashCondition(std::function<bool()>(std::forward<F>(condition)))) {
    detail::CheckConditionTemporary<F>();
  }
  uint32_t token;
};
/// Waits while the condition is true.
struct WaitWhile {
  template <class F>
  WaitWhile(F&& condition)  // NOLINT: written as WaitWhile{[...] { ... }}
      : token(detail::StashCondition(std::function<bool()>(std::forward<F>(condition)))) {
    detail::CheckConditionTemporary<F>();
  }
  uint32_t token;
};

class TaskScheduler;
struct TaskRecord;
class Task;

/// Handle to a started task; null once it finished or was stopped.
class TaskHandle {
 public:
  TaskHandle() = default;
  TaskHandle(TaskScheduler* scheduler, uint32_t index, uint32_t generation)
      : scheduler_(scheduler), index_(index), generation_(generation) {}
  [[nodiscard]] bool IsRunning() const;
  /// The last value the task yielded (kept after it finished, while the scheduler lives).
  [[nodiscard]] std::any LastValue() const;
  void Stop() const;
  [[nodiscard]] explicit operator bool() const { return IsRunning(); }
  [[nodiscard]] uint32_t index() const { return index_; }
  [[nodiscard]] uint32_t generation() const { return generation_; }
  [[nodiscard]] TaskScheduler* scheduler() const { return scheduler_; }
  bool operator==(const TaskHandle&) const = default;

 private:
  TaskScheduler* scheduler_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// What a suspended task waits for.
struct TaskWait {
  // None: nothing to wait for (a nested task that already ended); the task goes straight on.
  enum class Kind {
    NextFrame, GameTime, RealTime, EndOfFrame, Until, While, OtherTask, NestedTask, None
  };
  Kind kind = Kind::NextFrame;
  double seconds = 0;                 // GameTime / RealTime: duration from now
  std::function<bool()> condition;    // Until / While
  TaskHandle other;                   // OtherTask, NestedTask (the started nested task)
  std::coroutine_handle<> nested;     // NestedTask: the nested task's frame (the scheduler owns it)
};

namespace detail {
/// Records what `record`'s task waits for; the scheduler resumes it when the wait ends.
void SetTaskWait(TaskRecord* record, TaskWait wait);
void SetTaskLastValue(TaskRecord* record, std::any value);
void ReportTaskException(TaskRecord* record);

struct WaitAwaiter {
  TaskRecord* record;
  TaskWait wait;
  bool await_ready() const noexcept { return wait.kind == TaskWait::Kind::None; }
  void await_suspend(std::coroutine_handle<>) { detail::SetTaskWait(record, std::move(wait)); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// The return type of a timed task coroutine. Start it with Behaviour::StartCoroutine.
class [[nodiscard]] Task {
 public:
  struct promise_type {
    // Set by the scheduler when the task starts; records never move, so the pointer holds.
    TaskRecord* record = nullptr;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { detail::ReportTaskException(record); }

    /// Yielding a value stores it as the task's last value and waits one frame.
    template <class V>
    detail::WaitAwaiter yield_value(V&& value) {
      detail::SetTaskLastValue(record, std::any(std::forward<V>(value)));
      return {record, TaskWait{}};
    }

    detail::WaitAwaiter await_transform(NextFrame) { return {record, TaskWait{}}; }
    detail::WaitAwaiter await_transform(WaitForSeconds w) {
      return {record, TaskWait{TaskWait::Kind::GameTime, w.seconds, {}, {}, {}}};
    }
    detail::WaitAwaiter await_transform(WaitForSecondsRealtime w) {
      return {record, TaskWait{TaskWait::Kind::RealTime, w.seconds, {}, {}, {}}};
    }
    detail::WaitAwaiter await_transform(WaitForEndOfFrame) {
      return {record, TaskWait{TaskWait::Kind::EndOfFrame, 0, {}, {}, {}}};
    }
    detail::WaitAwaiter await_transform(WaitUntil w) {
      return {record, TaskWait{TaskWait::Kind::Until, 0, detail::TakeCondition(w.token), {}, {}}};
    }
    detail::WaitAwaiter await_transform(WaitWhile w) {
      return {record, TaskWait{TaskWait::Kind::While, 0, detail::TakeCondition(w.token), {}, {}}};
    }
    /// Waits until another started task ends (its LastValue stays readable).
    detail::WaitAwaiter await_transform(TaskHandle other) {
      return {record, TaskWait{TaskWait::Kind::OtherTask, 0, {}, other, {}}};
    }
    /// `co_await Other();` starts Other as a task of the same owner and waits for it.
    detail::WaitAwaiter await_transform(Task&& nested);
  };

  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  [[nodiscard]] std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
  [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
