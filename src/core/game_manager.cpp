#include "core/game_manager.h"

#include "platform/log/log.h"

namespace core {

GameManager& GameManager::Instance() {
  if (engine::World* world = engine::World::CurrentOrNull()) return world->Extension<GameManager>();
  // Game code runs inside a world; without one it gets a scratch state at the launch values
  // rather than a crash or a state some later world would inherit.
  game_log::Error("GameManager.Instance asked with no world running; make the World first");
  static GameManager scratch;
  scratch = GameManager();
  return scratch;
}

}  // namespace core
