#include "core/game_manager.h"

namespace core {

GameManager& GameManager::Instance() {
  // Never destroyed: scene objects torn down at exit may still read it.
  static GameManager* const instance = new GameManager();
  return *instance;
}

void GameManager::ResetToLaunchValues() { *this = GameManager(); }

}  // namespace core
