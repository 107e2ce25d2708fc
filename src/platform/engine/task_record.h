#pragma once
// One started task as the scheduler keeps it (private to the engine folder). The promise of the
// coroutine points here, so records live in fixed blocks that never move.
#include <any>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/handles.h"
#include "platform/engine/task.h"

namespace engine {

class Behaviour;

struct TaskRecord {
  enum class State : uint8_t {
    Free,      // never used, or ended (the last value stays readable until the slot is reused)
    Running,   // waiting, or being resumed
    Stopping,  // stopped while being resumed: the frame goes once the resume returns
  };
  static constexpr uint32_t kNoParent = UINT32_MAX;

  TaskScheduler* scheduler = nullptr;
  uint32_t index = 0;
  uint32_t generation = 0;
  State state = State::Free;
  bool busy = false;  // its coroutine or its wait condition is on the stack right now
  TaskWait::Kind kind = TaskWait::Kind::NextFrame;
  int64_t waitFrame = 0;  // frame in which the current wait began
  uint64_t endOfFramePass = 0;
  double wakeAt = 0;  // GameTime / RealTime
  std::function<bool()> condition;
  TaskHandle other;             // OtherTask / NestedTask
  uint32_t parent = kNoParent;  // the task that co_awaits this one, if any
  uint32_t parentGeneration = 0;
  std::coroutine_handle<Task::promise_type> coroutine;
  const Behaviour* owner = nullptr;
  AnyRef ownerRef;
  std::string_view ownerType;
  std::string name;
  std::any lastValue;
  int64_t freedFrame = 0;
};

}  // namespace engine
