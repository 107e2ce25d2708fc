#pragma once
// A static "the instance" of a component class that notices when the component is gone.
#include "platform/engine/component.h"

namespace engine {

/// Holds a handle (so a destroyed component reads as none) and the raw address the handle was
/// made from. The owner calls ClearIf(this) from its destructor: a handle must never outlive
/// the world it points into, and tests make many worlds one after another.
template <class T>
class InstanceSlot {
 public:
  /// The component, or nullptr when none was set or it was destroyed.
  [[nodiscard]] T* Get() const {
    if (raw_ == nullptr) return nullptr;
    T* live = ref_.Get();
    return live == raw_ ? live : nullptr;
  }
  void Set(T* component) {
    raw_ = component;
    ref_ = engine::Ref<T>(component);
  }
  /// Forgets the component if it is the one held (called as it is destroyed).
  void ClearIf(const engine::Component* component) {
    if (raw_ != nullptr && static_cast<const engine::Component*>(raw_) == component) Clear();
  }
  void Clear() {
    raw_ = nullptr;
    ref_.Reset();
  }

 private:
  engine::Ref<T> ref_;
  T* raw_ = nullptr;
};

}  // namespace engine
