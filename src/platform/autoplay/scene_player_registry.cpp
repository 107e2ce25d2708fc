#include "platform/autoplay/scene_player_registry.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/log/log.h"

namespace autoplay {
namespace {

// Registrations are the program's make-up (which modules are linked), like the component
// registry's, not state of one run: one table for the process.
struct Table {
  std::mutex mutex;
  std::map<std::string, ScenePlayerFactory, std::less<>> factories;
};

Table& Players() {
  static Table table;
  return table;
}

}  // namespace

bool RegisterScenePlayer(std::string sceneName, ScenePlayerFactory factory) {
  Table& table = Players();
  std::lock_guard lock(table.mutex);
  if (!factory) {
    game_log::Errorf("autoplay: the player registered for scene '{}' is empty; ignored",
                     sceneName);
    return false;
  }
  if (table.factories.contains(sceneName)) {
    game_log::Errorf(
        "autoplay: scene '{}' already has a player; a module registers its players once, "
        "from its own registration",
        sceneName);
    return false;
  }
  table.factories.emplace(std::move(sceneName), std::move(factory));
  return true;
}

std::unique_ptr<ScenePlayer> MakeScenePlayer(std::string_view sceneName, PlayerContext context) {
  ScenePlayerFactory factory;
  {
    Table& table = Players();
    std::lock_guard lock(table.mutex);
    const auto it = table.factories.find(sceneName);
    if (it == table.factories.end()) return nullptr;
    factory = it->second;
  }
  // Made outside the lock: a player's constructor may look anything up.
  return factory(context);
}

bool HasScenePlayer(std::string_view sceneName) {
  Table& table = Players();
  std::lock_guard lock(table.mutex);
  return table.factories.find(sceneName) != table.factories.end();
}

std::vector<std::string> ScenesWithPlayers() {
  Table& table = Players();
  std::lock_guard lock(table.mutex);
  std::vector<std::string> names;
  for (const auto& [name, factory] : table.factories) names.push_back(name);
  return names;
}

}  // namespace autoplay
