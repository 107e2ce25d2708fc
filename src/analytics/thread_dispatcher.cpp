#include "analytics/thread_dispatcher.h"

#include <cstdint>
#include <exception>

#include "platform/engine/game_object.h"
#include "platform/engine/per_world.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace analytics {
namespace {

// The world's own queue, made with the world on first use and closed with it (handles held by
// ad threads may keep the empty queue object a while longer).
class QueueHolder final : public engine::WorldExtension {
 public:
  explicit QueueHolder(engine::World& /*world*/) {}
  ~QueueHolder() override { queue->Close(); }
  QueueHolder(const QueueHolder&) = delete;
  QueueHolder& operator=(const QueueHolder&) = delete;
  std::shared_ptr<ThreadDispatcher::Queue> queue = std::make_shared<ThreadDispatcher::Queue>();
};

// True on the thread that runs the worlds (set by every main-thread entry point), so Enqueue
// knows when it may ask which world is current. Other threads never see it set.
thread_local bool tRunsWorlds = false;

// Where a thread that knows no world posts: the queue of the dispatcher made last. Process-wide
// on purpose, as such a thread has no other way in. It holds no actions of its own, and the
// queue it names is closed with its world, so a later run is never handed an earlier run's
// actions. Each thread keeps its own copy, fetched again only when `generation` moves on, so
// the posting threads do not meet on this lock.
struct LatestQueue {
  std::mutex mutex;
  std::shared_ptr<ThreadDispatcher::Queue> queue;
  std::atomic<std::uint64_t> generation{0};
};

LatestQueue& Latest() {
  // Never destroyed: an ad thread may still post while the process exits.
  static LatestQueue* const latest = new LatestQueue();
  return *latest;
}

struct CachedLatest {
  std::uint64_t generation = 0;
  std::shared_ptr<ThreadDispatcher::Queue> queue;
};
thread_local CachedLatest tLatest;

ThreadDispatcher::Queue* LatestForThisThread() {
  LatestQueue& latest = Latest();
  if (tLatest.generation != latest.generation.load(std::memory_order_acquire)) {
    std::lock_guard lock(latest.mutex);
    tLatest.queue = latest.queue;
    tLatest.generation = latest.generation.load(std::memory_order_relaxed);
  }
  return tLatest.queue.get();
}

}  // namespace

bool ThreadDispatcher::Queue::Enqueue(Action action) {
  {
    std::lock_guard lock(mutex_);
    if (!closed_) {
      actions_.push_back(std::move(action));
      adEventsQueueEmpty.store(false, std::memory_order_release);
      return true;
    }
  }
  return false;  // the action is destroyed here, outside the lock
}

void ThreadDispatcher::Queue::Close() {
  std::deque<Action> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(actions_);
    adEventsQueueEmpty.store(true, std::memory_order_release);
  }
  if (!dropped.empty())
    game_log::Debugf("Dispatcher : {} action(s) dropped with their world", dropped.size());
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
    engine::NoWorld::Report("ThreadDispatcher.Initialize");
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
  latest.generation.fetch_add(1, std::memory_order_release);
}

void ThreadDispatcher::Enqueue(Action action) {
  Queue* queue = nullptr;
  if (tRunsWorlds) {
    if (engine::World* world = engine::World::CurrentOrNull()) queue = &QueueIn(*world);
  } else {
    queue = LatestForThisThread();
  }
  if (queue != nullptr && queue->Enqueue(std::move(action))) return;
  game_log::Error(
      "ThreadDispatcher.Enqueue: no running game's dispatcher to take the action (it is made by "
      "ThreadDispatcher.Initialize on the main thread); dropped");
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
