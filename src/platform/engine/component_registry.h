#pragma once
// Component types by the name scene files use ("SpriteRenderer", "HairSpa").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  /// Registers every built-in component, then applies every AddGlobal registration made so
  /// far (game modules add theirs once at start-up, or per world with Register<T>()).
  ComponentRegistry();

  template <class T>
  void Register() {
    Add(std::string(T::kTypeName), [] { return std::unique_ptr<Component>(new T()); });
  }
  void Add(std::string name, Factory factory);
  /// A new component of the named type, or nullptr when the name is unknown.
  [[nodiscard]] std::unique_ptr<Component> Create(std::string_view name) const;
  [[nodiscard]] bool Has(std::string_view name) const;
  [[nodiscard]] std::vector<std::string> Names() const;

  /// Registrations every registry made afterwards applies (thread-safe; registries that already
  /// exist do not see it).
  static void AddGlobal(std::function<void(ComponentRegistry&)> registration);

 private:
  std::unordered_map<std::string, Factory> factories_;
};

}  // namespace engine
