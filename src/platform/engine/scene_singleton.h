#pragma once
// A scene component with one reachable instance that is made on demand when the scene lacks
// it:  class GameSetting : public engine::SceneSingleton<GameSetting> { ... };
#include <string>
#include <type_traits>

#include "platform/engine/instance_slot.h"
#include "platform/engine/type_name.h"
#include "platform/engine/game_object.h"
#include "platform/engine/per_world.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace engine {

template <class T>
class SceneSingleton : public engine::Behaviour {
 public:
  ~SceneSingleton() override { instance.ClearIf(this); }

  /// The one T: the registered one while it lives, else the first active T in the scene, else
  /// a new object named after T's full type name carrying a new T (logged as an error, since
  /// the scene should have held one). Main thread only; nullptr only when no world exists.
  [[nodiscard]] static T* Instance() {
    if (T* live = instance.Get()) return live;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) {
      NoWorld::Report(FullTypeName<T>() + ".Instance");
      return nullptr;
    }
    T* found = world->FindObjectOfType<T>();
    if (found == nullptr) {
      const std::string name = FullTypeName<T>();
      game_log::Error(name + "is nothing");
      found = &world->CreateObject(name).template AddComponent<T>();
    }
    instance.Set(found);
    return found;
  }

  /// True when this component is the instance (it becomes it when none lives); otherwise
  /// destroys this component and answers false. Runs when the component is created.
  bool CheckInstance() {
    T* live = instance.Get();
    if (live == nullptr) {
      instance.Set(static_cast<T*>(this));
      return true;
    }
    if (live == this) return true;
    world().Destroy(*this);
    return false;
  }

  /// A subclass that needs Awake calls this first and stops when it answers false.
  void Awake() override { CheckInstance(); }

 protected:
  SceneSingleton() {
    static_assert(std::is_base_of_v<SceneSingleton<T>, T>,
                  "SceneSingleton<T>: T must derive from it");
  }

 private:
  static inline InstanceSlot<T> instance;
};

}  // namespace engine
