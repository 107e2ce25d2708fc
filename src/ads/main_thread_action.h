#pragma once
// Ad SDKs call back on threads of their own and may do so after the adapter that asked is gone
// (a scene change, a new run in the same process). Their reports reach the game only as actions
// on the main-thread queue of the owner's world that check, on the main thread, that their owner
// still lives.
#include <functional>
#include <memory>

#include "analytics/thread_dispatcher.h"

namespace ads {

/// Lives as long as its owner; actions posted through it run only while the owner lives.
class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<char>(0)) {}
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;

  /// A watch on the owner, to hand to other threads (make it on the main thread).
  [[nodiscard]] std::weak_ptr<const void> Watch() const { return alive_; }

 private:
  std::shared_ptr<char> alive_;
};

/// Any thread: queues `action` on the main-thread queue `queue` reaches (the owner's world's);
/// it runs at the next drain unless the watched owner is gone by then.
void PostIfAlive(const analytics::ThreadDispatcher::QueueHandle& queue,
                 std::weak_ptr<const void> watched, std::function<void()> action);

}  // namespace ads
