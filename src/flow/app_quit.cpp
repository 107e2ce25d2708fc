/*
 * Keeps the quit request as a flag on the current world; nothing here lowers it, so asking twice
 * leaves the same state as asking once.
 */
#include "flow/app_quit.h"

#include "platform/log/log.h"

namespace flow {

void RequestAppQuit() {
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) {
    game_log::Error("Quit asked with no world running; ignored");
    return;
  }
  game_log::Info("Quit requested");
  world->Extension<AppQuit>().Request();
}

bool AppQuitRequested(engine::World& world) { return world.Extension<AppQuit>().requested(); }

}  // namespace flow
