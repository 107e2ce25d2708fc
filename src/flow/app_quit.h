#pragma once
// "Quit the game" from the exit panels. The game never ends the process itself: it raises a
// request that the app's frame loop sees and answers by closing the window, so the store and
// the log are shut down the ordinary way.
#include "platform/engine/world.h"

namespace flow {

class AppQuit final : public engine::WorldExtension {
 public:
  explicit AppQuit(engine::World& /*world*/) {}

  void Request() { requested_ = true; }
  [[nodiscard]] bool requested() const { return requested_; }

 private:
  bool requested_ = false;
};

/// Asks the app to quit after this frame (logged; nothing happens when no world runs).
void RequestAppQuit();
/// Whether game code in `world` asked to quit; the app polls this once a frame.
[[nodiscard]] bool AppQuitRequested(engine::World& world);

}  // namespace flow
