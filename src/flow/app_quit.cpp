/*
 * Keeps the quit request as a flag on the running world; once raised, nothing here lowers it
 * again.
 */
#include "flow/app_quit.h"

#include "platform/engine/per_world.h"
#include "platform/log/log.h"

namespace flow {

void RequestAppQuit() {
  AppQuit* quit = engine::CurrentExtensionOrNull<AppQuit>("RequestAppQuit");
  if (quit == nullptr) return;
  game_log::Info("Quit requested");
  quit->Request();
}

bool AppQuitRequested(engine::World& world) { return world.Extension<AppQuit>().requested(); }

}  // namespace flow
