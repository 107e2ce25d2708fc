/*
 * Builds the table from component names to factories and creates components from it. A new
 * registry adds the built-in types first and then runs the registrations collected by AddGlobal,
 * so one of those can replace a built-in of the same name. The collected list is shared by all
 * registries and guarded by a mutex, while each registry's own table has no lock.
 */
#include "platform/engine/component_registry.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/animation.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider_2d.h"
#include "platform/engine/image.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/raw_image.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/log/log.h"

namespace engine {

namespace {
struct GlobalRegistrations {
  std::mutex mutex;
  std::vector<std::function<void(ComponentRegistry&)>> list;
};
// Function-local so modules may register from their own static initialisers in any order.
GlobalRegistrations& Globals() {
  static GlobalRegistrations globals;
  return globals;
}
}  // namespace

ComponentRegistry::ComponentRegistry() {
  Register<SpriteRenderer>();
  Register<Image>();
  Register<RawImage>();
  Register<Text>();
  Register<Button>();
  Register<ScrollRect>();
  Register<Animation>();
  Register<ParticleSystem>();
  Register<AudioSource>();
  Register<Camera>();
  Register<Canvas>();
  Register<BoxCollider2D>();
  Register<CircleCollider2D>();

  // Copied out first: a registration may itself call AddGlobal (a module pulling in another).
  std::vector<std::function<void(ComponentRegistry&)>> registrations;
  {
    // The lock covers only the copy. AddGlobal takes the same non-recursive mutex, so running
    // registrations under it would deadlock on a nested call. An entry added during the loop below
    // reaches later registries, not this one.
    std::lock_guard lock(Globals().mutex);
    registrations = Globals().list;
  }
  for (auto& registration : registrations) registration(*this);
}

void ComponentRegistry::Add(std::string name, Factory factory) {
  // Refusing an empty factory here lets Create call whatever it finds without checking.
  if (name.empty() || !factory) {
    game_log::Errorf("ComponentRegistry: refused a registration without a name or a factory ('{}')", name);
    return;
  }
  // Modules register once per world; the same name again simply replaces the factory.
  factories_[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(std::string(name));
  if (it == factories_.end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(std::string_view name) const { return factories_.count(std::string(name)) != 0; }

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(factories_.size());
  for (auto& [name, factory] : factories_) names.push_back(name);
  // The hash map has no dependable order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

void ComponentRegistry::AddGlobal(std::function<void(ComponentRegistry&)> registration) {
  // An empty function kept in the list would throw in the constructor of every later registry.
  if (!registration) return;
  std::lock_guard lock(Globals().mutex);
  Globals().list.push_back(std::move(registration));
}

}  // namespace engine
