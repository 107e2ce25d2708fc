#pragma once
// The main-thread queue: ad-network callbacks and deferred reports, which may come from any
// thread, put an action here; the dispatcher's kept object runs them once a frame in late
// update, on the main thread.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/engine/instance_slot.h"
#include "platform/engine/component.h"

namespace analytics {

class ThreadDispatcher final : public engine::Behaviour {
  GAME_COMPONENT(ThreadDispatcher)
 public:
  using Action = std::function<void()>;

  ~ThreadDispatcher() override;

  /// Makes the kept object "Thread Dispatcher" that drains the queue, once per world; later
  /// calls while it lives do nothing. Main thread.
  static void Initialize();
  /// Appends `action`; safe from any thread. An action enqueued by an action (on the main
  /// thread) runs in the same drain.
  static void Enqueue(Action action);
  /// Runs every queued action in order (main thread; late update calls it). With nothing
  /// queued it costs one atomic load. An action that throws is logged and the rest still run.
  /// Actions run under the queue's lock, so producers wait while a drain runs.
  static void DrainQueue() {
    if (adEventsQueueEmpty.load(std::memory_order_acquire)) return;
    DrainQueueLocked();
  }

  [[nodiscard]] static bool isInitialized() { return isInitialized_; }

  void LateUpdate() override { DrainQueue(); }
  void OnDisable() override;

 private:
  struct Queue {
    std::recursive_mutex mutex;
    std::deque<Action> actions;
  };
  static Queue& adEventsQueue();
  static void DrainQueueLocked();

  /// True when the queue was last seen empty: the drain's fast path reads only this.
  alignas(64) static inline std::atomic<bool> adEventsQueueEmpty{true};
  static inline bool isInitialized_ = false;
  static inline engine::InstanceSlot<ThreadDispatcher> dispatcher_;
};

}  // namespace analytics
