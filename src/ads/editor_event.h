#pragma once
// An event wired in the scene: calls of declared methods on other objects, plus listeners
// added by code. Scene files write it as {"calls": [{"target": "Canvas/Menu", "method": "Go"}]}.
#include <functional>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/fields.h"
#include "platform/engine/subscription.h"

namespace ads {

class EditorEvent {
 public:
  std::vector<engine::Button::PersistentCall> calls;

  /// `listener` runs at every Invoke while the returned handle lives.
  [[nodiscard]] engine::Subscription AddListener(std::function<void()> listener) {
    return listeners_.Subscribe(std::move(listener));
  }
  /// Runs the scene-wired calls (a call whose target is gone is logged and skipped), then the
  /// code listeners, in order.
  void Invoke();
  [[nodiscard]] bool IsEmpty() const { return calls.empty() && listeners_.size() == 0; }
  void VisitFields(engine::FieldVisitor& v);

 private:
  engine::Signal<> listeners_;
};

}  // namespace ads
