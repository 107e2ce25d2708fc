#pragma once
// A static "the instance" of a component class that notices when the component is gone. What
// it holds lives in the world (see WorldStatic), so each world has its own instance and a new
// world starts with none.
#include "platform/engine/component.h"
#include "platform/engine/world_static.h"

namespace engine {

/// Holds a handle (so a destroyed component reads as none) and the raw address the handle was
/// made from. The owner calls ClearIf(this) from its destructor.
template <class T>
class InstanceSlot {
 public:
  /// The component in the current world, or nullptr when none was set or it was destroyed.
  [[nodiscard]] T* Get() const {
    World* world = World::CurrentOrNull();
    if (world == nullptr) return nullptr;
    const Entry& e = entry_.In(*world);
    if (e.raw == nullptr) return nullptr;
    T* live = e.ref.Get();
    return live == e.raw ? live : nullptr;
  }
  /// Makes `component` the instance of its own world (nullptr: clears the current world's).
  void Set(T* component) {
    if (component == nullptr || !component->IsAttached()) {
      Clear();
      return;
    }
    Entry& e = entry_.In(component->world());
    e.raw = component;
    e.ref = Ref<T>(component);
  }
  /// Forgets the component if it is the one its world holds (called as it is destroyed).
  void ClearIf(const Component* component) {
    if (component == nullptr || !component->IsAttached()) return;
    Entry& e = entry_.In(component->world());
    if (e.raw != nullptr && static_cast<const Component*>(e.raw) == component) e = Entry{};
  }
  void Clear() {
    if (World* world = World::CurrentOrNull()) entry_.In(*world) = Entry{};
  }

 private:
  struct Entry {
    Ref<T> ref;
    T* raw = nullptr;
  };
  WorldStatic<Entry> entry_;
};

}  // namespace engine
