#include "analytics/thread_dispatcher.h"

#include <exception>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace analytics {
namespace {

// The world's own queue, made with the world on first use and gone with it.
class QueueHolder final : public engine::WorldExtension {
 public:
  explicit QueueHolder(engine::World& /*world*/) {}
  std::shared_ptr<ThreadDispatcher::Queue> queue = std::make_shared<ThreadDispatcher::Queue>();
};

// True on the thread that runs the worlds (set by every main-thread entry point), so Enqueue
// knows when it may ask which world is current. Other threads never see it set.
thread_local bool tRunsWorlds = false;

// Where a thread that knows no world posts: the queue of the dispatcher made last. Process-wide
// on purpose, as such a thread has no other way in; it holds the queue weakly, so it ends with
// its world and a later run is never handed an earlier run's actions.
struct LatestQueue {
  std::mutex mutex;
  std::weak_ptr<ThreadDispatcher::Queue> queue;
};

LatestQueue& Latest() {
  // Never destroyed: an ad thread may still post while the process exits.
  static LatestQueue* const latest = new LatestQueue();
  return *latest;
}

}  // namespace

void ThreadDispatcher::Queue::Enqueue(Action action) {
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
  adEventsQueueEmpty.store(false, std::memory_order_release);
}

void ThreadDispatcher::Queue::DrainLocked() {
  std::lock_guard lock(mutex_);
  while (!actions_.empty()) {
    Action action = std::move(actions_.front());
    actions_.pop_front();
    if (action) {
      try {
        action();
      } catch (const std::exception& e) {
        game_log::Errorf("Dispatcher : {}", e.what());
      } catch (...) {
        game_log::Error("Dispatcher : an action failed with a non-standard exception");
      }
    }
    adEventsQueueEmpty.store(true, std::memory_order_release);
  }
}

bool ThreadDispatcher::QueueHandle::Enqueue(Action action) const {
  const std::shared_ptr<Queue> queue = queue_.lock();
  if (!queue) return false;
  queue->Enqueue(std::move(action));
  return true;
}

std::shared_ptr<ThreadDispatcher::Queue> ThreadDispatcher::SharedQueueIn(engine::World& world) {
  tRunsWorlds = true;
  return world.Extension<QueueHolder>().queue;
}

ThreadDispatcher::Queue& ThreadDispatcher::QueueIn(engine::World& world) {
  tRunsWorlds = true;
  return *world.Extension<QueueHolder>().queue;
}

ThreadDispatcher::QueueHandle ThreadDispatcher::HandleOf(engine::World& world) {
  return QueueHandle(SharedQueueIn(world));
}

ThreadDispatcher::~ThreadDispatcher() {
  // Destroyed while inactive, it had no OnDisable.
  if (madeByInitialize_ && IsAttached()) isInitialized_.In(world()) = false;
  dispatcher_.ClearIf(this);
}

void ThreadDispatcher::Initialize() {
  // The flag alone could go stale if the object were destroyed while inactive (no OnDisable),
  // leaving the queue with nobody to drain it.
  if (isInitialized_ && dispatcher_.Get() != nullptr) return;
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) {
    game_log::Error("ThreadDispatcher.Initialize: no world to hold the dispatcher");
    return;
  }
  isInitialized_ = true;
  engine::GameObject& object = world->CreateObject("Thread Dispatcher");
  ThreadDispatcher& dispatcher = object.AddComponent<ThreadDispatcher>();
  dispatcher.madeByInitialize_ = true;
  dispatcher_.Set(&dispatcher);
  world->DontDestroyOnLoad(object);
  LatestQueue& latest = Latest();
  std::lock_guard lock(latest.mutex);
  latest.queue = SharedQueueIn(*world);
}

void ThreadDispatcher::Enqueue(Action action) {
  if (tRunsWorlds) {
    engine::World* world = engine::World::CurrentOrNull();
    if (world != nullptr) {
      QueueIn(*world).Enqueue(std::move(action));
      return;
    }
  } else {
    std::shared_ptr<Queue> queue;
    {
      LatestQueue& latest = Latest();
      std::lock_guard lock(latest.mutex);
      queue = latest.queue.lock();
    }
    if (queue) {
      queue->Enqueue(std::move(action));
      return;
    }
  }
  game_log::Error(
      "ThreadDispatcher.Enqueue: no running dispatcher to take the action (call "
      "ThreadDispatcher.Initialize on the main thread first); dropped");
}

void ThreadDispatcher::DrainQueue() {
  if (engine::World* world = engine::World::CurrentOrNull()) QueueIn(*world).Drain();
}

void ThreadDispatcher::Awake() { queue_ = SharedQueueIn(world()); }

void ThreadDispatcher::LateUpdate() {
  if (queue_) queue_->Drain();
}

void ThreadDispatcher::OnDisable() {
  if (madeByInitialize_) isInitialized_.In(world()) = false;
}

}  // namespace analytics
