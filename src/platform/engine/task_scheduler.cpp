#include "platform/engine/task_scheduler.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/task_record.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"

namespace engine {

namespace {

// Sums of float frame times drift below the exact figure (60 frames of 1/60 s come to a hair
// under 1 s); without this slack a 1 s wait would take a frame longer than the game expects.
constexpr double kTimeSlack = 1e-6;

// The promise holds a pointer to its record, so records live in blocks that never move while
// the walk stays over contiguous memory.
constexpr uint32_t kBlockShift = 6;
constexpr uint32_t kBlockSize = 1u << kBlockShift;

std::string_view Label(std::string_view name) {
  return name.empty() ? std::string_view("(unnamed)") : name;
}

std::string DescribeCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

struct DelayedCall {
  const Behaviour* owner = nullptr;
  AnyRef ownerRef;
  std::string_view ownerType;
  std::string method;
  std::function<void()> fn;
  double due = 0;
  float rate = -1;
  uint64_t order = 0;
  bool cancelled = false;
};

struct TaskScheduler::TaskTable {
  TaskScheduler* self;
  const Time& time;
  std::vector<std::unique_ptr<TaskRecord[]>> blocks;
  uint32_t size = 0;
  std::deque<uint32_t> freeSlots;  // oldest first
  int running = 0;
  uint64_t endOfFramePass = 0;

  std::vector<DelayedCall> calls;
  std::vector<uint32_t> dueCalls;  // kept between frames so a steady frame allocates nothing
  uint64_t nextCallOrder = 0;
  bool inCallPass = false;

  TaskTable(TaskScheduler* s, const Time& t) : self(s), time(t) {}

  TaskRecord& At(uint32_t i) { return blocks[i >> kBlockShift][i & (kBlockSize - 1)]; }
  const TaskRecord& At(uint32_t i) const { return blocks[i >> kBlockShift][i & (kBlockSize - 1)]; }

  const TaskRecord* Find(const TaskHandle& h) const {
    if (h.scheduler() != self || h.index() >= size) return nullptr;
    const TaskRecord& r = At(h.index());
    return r.generation == h.generation() ? &r : nullptr;
  }

  uint32_t Allocate() {
    // An ended slot waits a full frame before reuse, so whoever waited on that task reads its
    // last value before the slot is handed on.
    if (!freeSlots.empty() && At(freeSlots.front()).freedFrame + 2 <= time.frameCount()) {
      uint32_t i = freeSlots.front();
      freeSlots.pop_front();
      return i;
    }
    if ((size & (kBlockSize - 1)) == 0) {
      blocks.push_back(std::make_unique<TaskRecord[]>(kBlockSize));
      for (uint32_t k = 0; k < kBlockSize; ++k) {
        TaskRecord& r = blocks.back()[k];
        r.scheduler = self;
        r.index = size + k;
      }
    }
    return size++;
  }

  TaskHandle HandleOf(const TaskRecord& r) const { return TaskHandle(self, r.index, r.generation); }

  uint32_t Begin(const Behaviour& owner, std::string name,
                 std::coroutine_handle<Task::promise_type> h) {
    uint32_t i = Allocate();
    TaskRecord& r = At(i);
    r.generation = r.generation == UINT32_MAX ? 1 : r.generation + 1;
    r.state = TaskRecord::State::Running;
    r.busy = false;
    r.kind = TaskWait::Kind::None;
    r.waitFrame = time.frameCount();
    r.condition = {};
    r.other = {};
    r.parent = TaskRecord::kNoParent;
    r.parentGeneration = 0;
    r.coroutine = h;
    r.owner = &owner;
    r.ownerRef = AnyRef(&owner);
    r.ownerType = owner.TypeName();
    r.name = std::move(name);
    r.lastValue.reset();
    h.promise().record = &r;
    ++running;
    return i;
  }

  void Resume(uint32_t i) {
    TaskRecord& r = At(i);  // blocks never move: the reference survives tasks started meanwhile
    r.busy = true;
    r.kind = TaskWait::Kind::None;
    r.condition = {};
    r.coroutine.resume();  // exceptions are caught by the promise
    r.busy = false;
    if (r.state == TaskRecord::State::Stopping || r.coroutine.done())
      End(i, /*completed=*/r.state == TaskRecord::State::Running);
  }

  /// Drops a task whose owner is gone, silently; otherwise resumes it.
  void ResumeIfOwned(uint32_t i) {
    if (!At(i).ownerRef.GetComponent()) {
      Stop(i);
      return;
    }
    Resume(i);
  }

  void Stop(uint32_t i) {
    TaskRecord& r = At(i);
    if (r.state != TaskRecord::State::Running) return;
    if (r.busy) {
      r.state = TaskRecord::State::Stopping;
      --running;
      StopChild(r);
      return;
    }
    End(i, /*completed=*/false);
  }

  void StopChild(TaskRecord& r) {
    if (r.kind != TaskWait::Kind::NestedTask) return;
    if (const TaskRecord* child = Find(r.other)) Stop(child->index);
  }

  /// The task is over (ended, failed or stopped): its frame goes, its slot is freed.
  void End(uint32_t i, bool completed) {
    TaskRecord& r = At(i);
    if (r.state == TaskRecord::State::Running) --running;
    StopChild(r);
    r.state = TaskRecord::State::Free;
    r.condition = {};
    r.other = {};
    auto frame = std::exchange(r.coroutine, {});
    const uint32_t parent = r.parent;
    const uint32_t parentGeneration = r.parentGeneration;
    const TaskHandle ended = HandleOf(r);
    // Destroying the frame runs the task's destructors, which may start or stop tasks.
    if (frame) frame.destroy();
    r.freedFrame = time.frameCount();
    freeSlots.push_back(i);
    if (!completed || parent == TaskRecord::kNoParent) return;
    // A nested task that ends hands control straight back, as a function call would.
    TaskRecord& p = At(parent);
    if (p.generation == parentGeneration && p.state == TaskRecord::State::Running && !p.busy &&
        p.kind == TaskWait::Kind::NestedTask && p.other == ended)
      ResumeIfOwned(parent);
  }

  /// Checks a wait condition; the task's owner is known to be alive. False when the task ended.
  bool ConditionHolds(uint32_t i, bool& holds) {
    TaskRecord& r = At(i);
    if (!r.condition) {
      holds = r.kind == TaskWait::Kind::Until;
      return true;
    }
    r.busy = true;
    bool failed = false;
    try {
      holds = r.condition();
    } catch (...) {
      failed = true;
      game_log::Errorf("Task '{}' of {} stopped: its wait condition threw: {}", Label(r.name),
                       r.ownerType, DescribeCurrentException());
    }
    r.busy = false;
    if (failed || r.state == TaskRecord::State::Stopping) {
      End(i, /*completed=*/failed && r.state == TaskRecord::State::Running);
      return false;
    }
    return true;
  }

  void ResumeFrameWaits() {
    const int64_t frame = time.frameCount();
    const double now = time.time() + kTimeSlack;
    const double realNow = time.unscaledTime() + kTimeSlack;
    // Tasks started during the walk wait at least until the next frame (waitFrame), so the
    // walk need not reach past the records that existed when it began.
    const uint32_t n = size;
    for (uint32_t i = 0; i < n; ++i) {
      TaskRecord& r = At(i);
      if (r.state != TaskRecord::State::Running || r.busy || r.waitFrame >= frame) continue;
      bool due = false;
      switch (r.kind) {
        case TaskWait::Kind::NextFrame:
        case TaskWait::Kind::None:
          due = true;
          break;
        case TaskWait::Kind::GameTime:
          due = now >= r.wakeAt;
          break;
        case TaskWait::Kind::RealTime:
          due = realNow >= r.wakeAt;
          break;
        case TaskWait::Kind::EndOfFrame:
          continue;
        case TaskWait::Kind::Until:
        case TaskWait::Kind::While: {
          // The condition usually reads its owner, so the owner must be checked first.
          if (!r.ownerRef.GetComponent()) {
            Stop(i);
            continue;
          }
          bool holds = false;
          if (!ConditionHolds(i, holds)) continue;
          due = r.kind == TaskWait::Kind::Until ? holds : !holds;
          break;
        }
        case TaskWait::Kind::OtherTask:
        case TaskWait::Kind::NestedTask:
          due = !r.other.IsRunning();
          break;
      }
      if (due) ResumeIfOwned(i);
    }
    RunDelayedCalls();
  }

  void ResumeEndOfFrame() {
    const uint64_t pass = ++endOfFramePass;
    const uint32_t n = size;
    for (uint32_t i = 0; i < n; ++i) {
      TaskRecord& r = At(i);
      if (r.state == TaskRecord::State::Running && !r.busy &&
          r.kind == TaskWait::Kind::EndOfFrame && r.endOfFramePass < pass)
        ResumeIfOwned(i);
    }
  }

  void SetWait(TaskRecord& r, TaskWait wait) {
    if (r.state != TaskRecord::State::Running)
      return;  // stopped meanwhile: the frame goes after the resume
    r.kind = wait.kind;
    r.waitFrame = time.frameCount();
    switch (wait.kind) {
      case TaskWait::Kind::GameTime:
        r.wakeAt = time.time() + wait.seconds;
        break;
      case TaskWait::Kind::RealTime:
        r.wakeAt = time.unscaledTime() + wait.seconds;
        break;
      case TaskWait::Kind::EndOfFrame:
        r.endOfFramePass = endOfFramePass;
        break;
      case TaskWait::Kind::Until:
      case TaskWait::Kind::While:
        r.condition = std::move(wait.condition);
        break;
      case TaskWait::Kind::OtherTask:
      case TaskWait::Kind::NestedTask:
        r.other = wait.other;
        break;
      case TaskWait::Kind::NextFrame:
      case TaskWait::Kind::None:
        break;
    }
  }

  void StopWhere(const Behaviour& owner, std::string_view name, bool anyName) {
    if (running == 0) return;
    // Stopping runs task destructors that may add records: re-read the size every step.
    for (uint32_t i = 0; i < size; ++i) {
      TaskRecord& r = At(i);
      if (r.state == TaskRecord::State::Running && r.owner == &owner && (anyName || r.name == name))
        Stop(i);
    }
  }

  void RunDelayedCalls() {
    if (calls.empty()) return;
    const double now = time.time() + kTimeSlack;
    dueCalls.clear();
    for (uint32_t i = 0; i < calls.size(); ++i)
      if (!calls[i].cancelled && calls[i].due <= now) dueCalls.push_back(i);
    std::sort(dueCalls.begin(), dueCalls.end(), [this](uint32_t a, uint32_t b) {
      return calls[a].due != calls[b].due ? calls[a].due < calls[b].due
                                          : calls[a].order < calls[b].order;
    });
    // Calls are only marked cancelled during the pass, so indices hold; callbacks may still add
    // calls (growing the vector), so nothing here keeps a reference across a callback.
    inCallPass = true;
    for (uint32_t idx : dueCalls) {
      DelayedCall& c = calls[idx];
      if (c.cancelled) continue;
      if (!c.ownerRef.GetComponent()) {
        c.cancelled = true;
        c.fn = {};
        continue;
      }
      const bool repeating = c.rate >= 0;
      if (repeating)
        c.due += c.rate;  // once per frame at most; a rate below the frame time runs every frame
      else
        c.cancelled = true;  // a one-shot call is no longer pending while it runs
      std::function<void()> fn = std::move(c.fn);
      try {
        fn();
      } catch (...) {
        game_log::Errorf("Delayed call '{}' of {} stopped: {}", Label(calls[idx].method),
                         calls[idx].ownerType, DescribeCurrentException());
        calls[idx].cancelled = true;
      }
      if (!calls[idx].cancelled) calls[idx].fn = std::move(fn);
    }
    inCallPass = false;
    std::erase_if(calls, [](const DelayedCall& c) { return c.cancelled; });
  }

  void CancelCalls(const Behaviour& owner, std::string_view method) {
    auto matches = [&](const DelayedCall& c) {
      return c.owner == &owner && (method.empty() || c.method == method);
    };
    if (!inCallPass) {
      std::erase_if(calls, matches);
      return;
    }
    for (DelayedCall& c : calls)
      if (matches(c)) {
        c.cancelled = true;
        c.fn = {};  // empty already for the call that is running
      }
  }

  void Clear() {
    for (uint32_t i = 0; i < size; ++i) Stop(i);
    if (inCallPass) {
      for (DelayedCall& c : calls) {
        c.cancelled = true;
        c.fn = {};
      }
    } else {
      calls.clear();
    }
  }
};

TaskScheduler::TaskScheduler(const Time& time) : table_(std::make_unique<TaskTable>(this, time)) {}

TaskScheduler::~TaskScheduler() { Clear(); }

TaskHandle TaskScheduler::Start(Behaviour& owner, std::string name, Task task) {
  auto h = task.Release();
  if (!h) {
    game_log::Errorf("StartCoroutine('{}') on {} got an empty task (was it moved away already?)",
                     Label(name), owner.TypeName());
    return {};
  }
  const uint32_t i = table_->Begin(owner, std::move(name), h);
  const TaskHandle handle = table_->HandleOf(table_->At(i));
  table_->Resume(i);
  return handle;
}

TaskWait TaskScheduler::StartNested(TaskRecord* parent, Task&& nested) {
  auto h = nested.Release();
  if (!h || parent->state != TaskRecord::State::Running) {
    if (h) h.destroy();
    // A stopped parent must still suspend so that its frame can go; a live one goes on.
    return TaskWait{parent->state == TaskRecord::State::Running ? TaskWait::Kind::None
                                                                : TaskWait::Kind::NextFrame,
                    0,
                    {},
                    {},
                    {}};
  }
  // The owner is alive: the parent is being resumed by its owner's check (or by Start).
  const Behaviour& owner = *parent->owner;
  const uint32_t parentIndex = parent->index;
  const uint32_t i = table_->Begin(owner, parent->name, h);
  TaskRecord& child = table_->At(i);
  child.parent = parentIndex;
  child.parentGeneration = parent->generation;
  const TaskHandle handle = table_->HandleOf(child);
  table_->Resume(i);
  if (parent->state != TaskRecord::State::Running) {
    // The nested task stopped its parent: it goes too, and the parent suspends to be freed.
    Stop(handle);
    return TaskWait{TaskWait::Kind::NextFrame, 0, {}, {}, {}};
  }
  if (!handle.IsRunning()) return TaskWait{TaskWait::Kind::None, 0, {}, {}, {}};
  return TaskWait{TaskWait::Kind::NestedTask, 0, {}, handle, h};
}

void TaskScheduler::Stop(const TaskHandle& task) {
  if (const TaskRecord* r = table_->Find(task)) table_->Stop(r->index);
}

void TaskScheduler::StopNamed(const Behaviour& owner, std::string_view name) {
  table_->StopWhere(owner, name, false);
}

void TaskScheduler::StopAllOf(const Behaviour& owner) { table_->StopWhere(owner, {}, true); }

void TaskScheduler::AddDelayedCall(Behaviour& owner, std::string method, std::function<void()> fn,
                                   float delay, float rate) {
  if (!fn) {
    game_log::Errorf("Delayed call '{}' of {} has no function to call", Label(method),
                     owner.TypeName());
    return;
  }
  DelayedCall c;
  c.owner = &owner;
  c.ownerRef = AnyRef(&owner);
  c.ownerType = owner.TypeName();
  c.method = std::move(method);
  c.fn = std::move(fn);
  c.due = table_->time.time() + std::max(delay, 0.0f);
  c.rate = rate;
  c.order = table_->nextCallOrder++;
  table_->calls.push_back(std::move(c));
}

void TaskScheduler::CancelDelayedCalls(const Behaviour& owner, std::string_view method) {
  table_->CancelCalls(owner, method);
}

bool TaskScheduler::HasDelayedCall(const Behaviour& owner, std::string_view method) const {
  return std::any_of(table_->calls.begin(), table_->calls.end(), [&](const DelayedCall& c) {
    return !c.cancelled && c.owner == &owner && (method.empty() || c.method == method);
  });
}

void TaskScheduler::ResumeFrameWaits() { table_->ResumeFrameWaits(); }

void TaskScheduler::ResumeEndOfFrame() { table_->ResumeEndOfFrame(); }

bool TaskScheduler::IsRunning(const TaskHandle& task) const {
  const TaskRecord* r = table_->Find(task);
  return r && r->state == TaskRecord::State::Running;
}

std::any TaskScheduler::LastValue(const TaskHandle& task) const {
  const TaskRecord* r = table_->Find(task);
  return r ? r->lastValue : std::any{};
}

int TaskScheduler::RunningCount() const { return table_->running; }

void TaskScheduler::Clear() { table_->Clear(); }

void TaskScheduler::SetWait(TaskRecord* record, TaskWait wait) {
  table_->SetWait(*record, std::move(wait));
}

void TaskScheduler::SetLastValue(TaskRecord* record, std::any value) {
  if (record->state == TaskRecord::State::Running) record->lastValue = std::move(value);
}

void TaskScheduler::ReportException(TaskRecord* record) {
  game_log::Errorf("Task '{}' of {} stopped by an exception: {}", Label(record->name),
                   record->ownerType, DescribeCurrentException());
}

}  // namespace engine
