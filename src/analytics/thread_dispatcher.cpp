#include "analytics/thread_dispatcher.h"

#include <exception>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace analytics {

ThreadDispatcher::Queue& ThreadDispatcher::adEventsQueue() {
  // Never destroyed: an ad thread may still enqueue while the process exits.
  static Queue* const queue = new Queue();
  return *queue;
}

ThreadDispatcher::~ThreadDispatcher() {
  if (dispatcher_.Get() == this) isInitialized_ = false;
  dispatcher_.ClearIf(this);
}

void ThreadDispatcher::Initialize() {
  // The flag alone would go stale when the world that held the object is gone (a new run in
  // the same process), leaving the queue with nobody to drain it.
  if (isInitialized_ && dispatcher_.Get() != nullptr) return;
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) {
    game_log::Error("ThreadDispatcher.Initialize: no world to hold the dispatcher");
    return;
  }
  isInitialized_ = true;
  engine::GameObject& object = world->CreateObject("Thread Dispatcher");
  dispatcher_.Set(&object.AddComponent<ThreadDispatcher>());
  world->DontDestroyOnLoad(object);
}

void ThreadDispatcher::OnDisable() {
  if (dispatcher_.Get() == this) isInitialized_ = false;
}

void ThreadDispatcher::Enqueue(Action action) {
  Queue& queue = adEventsQueue();
  std::lock_guard lock(queue.mutex);
  queue.actions.push_back(std::move(action));
  adEventsQueueEmpty.store(false, std::memory_order_release);
}

void ThreadDispatcher::DrainQueueLocked() {
  Queue& queue = adEventsQueue();
  std::lock_guard lock(queue.mutex);
  while (!queue.actions.empty()) {
    Action action = std::move(queue.actions.front());
    queue.actions.pop_front();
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

}  // namespace analytics
