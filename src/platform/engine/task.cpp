/*
 * Joins coroutine tasks to the scheduler that resumes them. A Task owns its coroutine frame until
 * it is released, while a TaskHandle owns nothing and passes its questions to the scheduler.
 * Waits, yielded values and exceptions travel through the task's record, which must already have a
 * scheduler. Conditions are parked in a per-thread stash until the co_await collects them by
 * token.
 */
#include "platform/engine/task.h"

#include <functional>
#include <vector>

#include "platform/engine/task_record.h"
#include "platform/engine/task_scheduler.h"
#include "platform/log/log.h"

namespace engine {

Task& Task::operator=(Task&& o) noexcept {
  // Without this check, a self-move would destroy the frame and keep a handle to it.
  if (this != &o) {
    if (handle_) handle_.destroy();
    // Emptying the source leaves a single owner, so the frame is destroyed only once.
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

// A task that was never started still owns its frame.
Task::~Task() {
  if (handle_) handle_.destroy();
}

detail::WaitAwaiter Task::promise_type::await_transform(Task&& nested) {
  if (!record || !record->scheduler) {
    game_log::Error(
        "co_await of a nested task outside a started task: start the outer one with "
        "StartCoroutine");
    // Kind None makes await_ready true, so the outer task carries on without suspending. The
    // nested task has not been moved from, so its Task still destroys the frame.
    return {record, TaskWait{TaskWait::Kind::None, 0, {}, {}, {}}};
  }
  // Starting the nested task may add records; read `record` only after it.
  TaskWait wait = record->scheduler->StartNested(record, std::move(nested));
  return {record, std::move(wait)};
}

bool TaskHandle::IsRunning() const { return scheduler_ && scheduler_->IsRunning(*this); }

std::any TaskHandle::LastValue() const {
  // A handle without a scheduler gives an empty value.
  return scheduler_ ? scheduler_->LastValue(*this) : std::any{};
}

void TaskHandle::Stop() const {
  if (scheduler_) scheduler_->Stop(*this);
}

namespace detail {

namespace {
// Conditions between the WaitUntil/WaitWhile expression and the task's await_transform: a
// moment later the scheduler owns them. Tasks run on the main thread; each thread has its own.
struct ConditionStash {
  std::vector<std::function<bool()>> slots;
  std::vector<uint32_t> free;
};
thread_local ConditionStash tConditions;
}  // namespace

uint32_t StashCondition(std::function<bool()> condition) {
  ConditionStash& stash = tConditions;
  if (stash.free.empty()) {
    stash.slots.push_back(std::move(condition));
    return static_cast<uint32_t>(stash.slots.size() - 1);
  }
  // Reuses the slot freed last: with tokens 0, 1 and 2 handed out and 1 taken back, the next
  // condition gets token 1 and the vector does not grow.
  const uint32_t token = stash.free.back();
  stash.free.pop_back();
  stash.slots[token] = std::move(condition);
  return token;
}

std::function<bool()> TakeCondition(uint32_t token) {
  ConditionStash& stash = tConditions;
  if (token >= stash.slots.size()) {
    game_log::Error("A wait condition was used twice or on another thread: make a new WaitUntil for each wait");
    return [] { return true; };
  }
  std::function<bool()> condition = std::move(stash.slots[token]);
  // A moved-from std::function has an unspecified state, so the slot is emptied explicitly for the
  // check below to rely on.
  stash.slots[token] = nullptr;
  stash.free.push_back(token);
  if (!condition) {
    game_log::Error("A wait condition was used twice: make a new WaitUntil for each wait");
    return [] { return true; };
  }
  return condition;
}

void SetTaskWait(TaskRecord* record, TaskWait wait) {
  if (!record || !record->scheduler) {
    game_log::Error("A task waited before it was started: start it with StartCoroutine");
    return;
  }
  record->scheduler->SetWait(record, std::move(wait));
}

void SetTaskLastValue(TaskRecord* record, std::any value) {
  if (!record || !record->scheduler) {
    game_log::Error("A task yielded before it was started: start it with StartCoroutine");
    return;
  }
  record->scheduler->SetLastValue(record, std::move(value));
}

// Runs inside the promise's unhandled_exception, while the exception is still the current one and
// std::current_exception can reach it.
void ReportTaskException(TaskRecord* record) {
  if (!record || !record->scheduler) {
    game_log::Error("An exception escaped a task that was never started");
    return;
  }
  record->scheduler->ReportException(record);
}

}  // namespace detail
}  // namespace engine
