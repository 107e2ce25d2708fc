/*
 * Fetches the per-world game state by type from the engine.
 */
#include "core/game_manager.h"

#include "platform/engine/per_world.h"

namespace core {

GameManager& GameManager::Instance() {
  return engine::CurrentExtension<GameManager>("GameManager.Instance");
}

}  // namespace core
