#pragma once
// The main-thread queue: ad-network callbacks and deferred reports, which may come from any
// thread, put an action here; the dispatcher's kept object runs them once a frame in late
// update, on the main thread. Each world (each run of the game) has its own queue, so an action
// posted for one run never runs in the next.
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/engine/component.h"
#include "platform/engine/instance_slot.h"
#include "platform/engine/world_static.h"

namespace analytics {

class ThreadDispatcher final : public engine::Behaviour {
  GAME_COMPONENT(ThreadDispatcher)
 public:
  using Action = std::function<void()>;

  /// The actions waiting for one world's main thread. The world owns it (see QueueIn) and
  /// closes it as it goes: what was still waiting is dropped, and so is anything posted later.
  class Queue {
   public:
    /// Appends `action`; safe from any thread. An action enqueued by an action (on the main
    /// thread) runs in the same drain. False, and the action dropped, once the queue's world is
    /// gone (whoever posted it belonged to that run).
    bool Enqueue(Action action);
    /// Drops what is waiting and refuses what comes later (the world's teardown; main thread).
    void Close();
    /// Runs every queued action in order (main thread). With nothing queued it costs one
    /// atomic load. An action that throws is logged and the rest still run. Actions run under
    /// the queue's lock, so producers wait while a drain runs.
    void Drain() {
      if (adEventsQueueEmpty.load(std::memory_order_acquire)) return;
      DrainLocked();
    }
    /// True when the queue was last seen empty (any thread).
    [[nodiscard]] bool empty() const { return adEventsQueueEmpty.load(std::memory_order_acquire); }

   private:
    void DrainLocked();
    /// The drain's fast path reads only this.
    alignas(64) std::atomic<bool> adEventsQueueEmpty{true};
    std::recursive_mutex mutex_;
    std::deque<Action> actions_;
    bool closed_ = false;
  };

  /// How another thread reaches one world's queue: taken on the main thread where a callback is
  /// set up, so what the callback posts later runs in that world, whichever world is current
  /// then. Cheap to copy. It keeps the queue object, never the world: once the world is gone its
  /// queue is closed and posts through the handle are dropped.
  class QueueHandle {
   public:
    QueueHandle() = default;  ///< reaches no queue: every action is dropped
    /// Any thread. False, and the action dropped, when the handle's world is gone.
    bool Enqueue(Action action) const {
      return queue_ != nullptr && queue_->Enqueue(std::move(action));
    }

   private:
    friend class ThreadDispatcher;
    explicit QueueHandle(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
    std::shared_ptr<Queue> queue_;
  };

  ~ThreadDispatcher() override;

  /// Makes the kept object "Thread Dispatcher" that drains the queue, once per world; later
  /// calls while it lives do nothing. Main thread.
  static void Initialize();
  /// Appends `action`; safe from any thread. On the main thread it goes to the current world's
  /// queue. Another thread knows no world (World::Current is main-thread only), so there it
  /// goes to the queue of the world whose dispatcher was made last, and is dropped with a log
  /// line when that world is gone. Callbacks set up in a world post through its QueueHandle.
  static void Enqueue(Action action);
  /// Runs the current world's queue (main thread; the dispatcher's late update drains its own).
  static void DrainQueue();

  /// Whether the current world has made its dispatcher object and it is still enabled.
  [[nodiscard]] static bool isInitialized() { return isInitialized_; }
  /// The queue of `world`, made with the world on first use (main thread).
  [[nodiscard]] static Queue& QueueIn(engine::World& world);
  /// A handle to the queue of `world`, for another thread (take it on the main thread).
  [[nodiscard]] static QueueHandle HandleOf(engine::World& world);

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  static std::shared_ptr<Queue> SharedQueueIn(engine::World& world);

  /// The queue of this dispatcher's world, held so the per-frame drain is one atomic load.
  std::shared_ptr<Queue> queue_;
  /// The world's own dispatcher (not one a scene file placed): its going clears the flag.
  bool madeByInitialize_ = false;
  /// Per world: a new run starts uninitialised even while an old run's object lives.
  static inline engine::WorldStatic<bool> isInitialized_{false};
  static inline engine::InstanceSlot<ThreadDispatcher> dispatcher_;
};

}  // namespace analytics
