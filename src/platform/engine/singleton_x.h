#pragma once
// A scene component with one reachable instance that is only looked up, never made: callers
// must be in a scene that holds it (the ads manager's object is kept across loads).
#include "platform/engine/instance_slot.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

template <class T>
class SingletonX : public engine::Behaviour {
 public:
  ~SingletonX() override { m_Instance.ClearIf(this); }

  /// The registered T while it lives, else the first active T in the scene, else nullptr.
  /// Creates and logs nothing. Main thread only.
  [[nodiscard]] static T* Instance() {
    if (T* live = m_Instance.Get()) return live;
    engine::World* world = engine::World::CurrentOrNull();
    T* found = world != nullptr ? world->FindObjectOfType<T>() : nullptr;
    if (found != nullptr) {
      m_Instance.Set(found);
    } else {
      m_Instance.Clear();
    }
    return found;
  }

 protected:
  SingletonX() = default;

 private:
  static inline InstanceSlot<T> m_Instance;
};

}  // namespace engine
