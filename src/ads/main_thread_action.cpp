#include "ads/main_thread_action.h"

#include <utility>

#include "analytics/thread_dispatcher.h"

namespace ads {

void PostIfAlive(const analytics::ThreadDispatcher::QueueHandle& queue,
                 std::weak_ptr<const void> watched, std::function<void()> action) {
  // A world that is gone takes its owners with it: nothing is left to hear the report.
  (void)queue.Enqueue([watched = std::move(watched), action = std::move(action)] {
    // Runs on the main thread, where owners are destroyed too, so the check cannot go stale.
    if (watched.lock() && action) action();
  });
}

}  // namespace ads
