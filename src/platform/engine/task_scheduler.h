#pragma once
// Runs timed tasks and delayed calls for one world. Tasks belong to a behaviour and stop with
// it (destroyed, or its object deactivated). Safe against tasks that start or stop tasks
// (themselves included) while being resumed: stopping is deferred until the resume returns.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/handles.h"
#include "platform/engine/task.h"

namespace engine {

class Behaviour;
class Time;

class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time);
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  /// Starts `task` for `owner` and runs it to its first wait before returning.
  TaskHandle Start(Behaviour& owner, std::string name, Task task);
  void Stop(const TaskHandle& task);
  void StopNamed(const Behaviour& owner, std::string_view name);
  void StopAllOf(const Behaviour& owner);

  /// One-shot (rate < 0) or repeating delayed call of `owner`, counted in game time.
  void AddDelayedCall(Behaviour& owner, std::string method, std::function<void()> fn, float delay, float rate = -1);
  void CancelDelayedCalls(const Behaviour& owner, std::string_view method = {});  // empty: all
  [[nodiscard]] bool HasDelayedCall(const Behaviour& owner, std::string_view method = {}) const;

  /// Frame step 6: resumes tasks whose frame, time or condition wait is over; runs due calls.
  void ResumeFrameWaits();
  /// Frame step 10: resumes tasks waiting for the end of the frame.
  void ResumeEndOfFrame();

  [[nodiscard]] bool IsRunning(const TaskHandle& task) const;
  [[nodiscard]] std::any LastValue(const TaskHandle& task) const;
  [[nodiscard]] int RunningCount() const;
  /// Stops everything (the world is going away).
  void Clear();

  // Used by the coroutine promise (task.h).
  void SetWait(TaskRecord* record, TaskWait wait);
  void SetLastValue(TaskRecord* record, std::any value);
  void ReportException(TaskRecord* record);
  /// Starts `nested` as a task of `parent`'s owner and returns the wait on it.
  TaskWait StartNested(TaskRecord* parent, Task&& nested);

 private:
  /// The task records (in blocks; a slot is reused a frame after its task ended) and the
  /// delayed calls.
  struct TaskTable;
  std::unique_ptr<TaskTable> table_;
};

}  // namespace engine
