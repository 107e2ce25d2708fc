/*
 * Remembers per world which screen draws it and forwards captures there, so callers need only the
 * world.
 */
#include "platform/render/screen_capture.h"

#include <utility>

#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/screen.h"

namespace render {
namespace {

// Which screen draws a world (the latest attached).
class ScreenOfWorld final : public engine::WorldExtension {
 public:
  explicit ScreenOfWorld(engine::World& /*world*/) {}
  std::shared_ptr<Screen*> screen;
  bool reported = false;
};

}  // namespace

RgbaImage CaptureScreen(engine::World& world) {
  auto& slot = world.Extension<ScreenOfWorld>();
  // Both levels can be null: no screen ever attached, or the attached one nulled its pointer on
  // leaving.
  if (slot.screen && *slot.screen) return (*slot.screen)->CaptureScreen();
  // Logged once per attachment, since AttachScreen clears the flag; repeated captures stay quiet.
  if (!slot.reported) {
    slot.reported = true;
    game_log::Error(
        "screen capture: nothing draws this world (no frontend made for it); the "
        "picture is empty");
  }
  return {};
}

void AttachScreen(engine::World& world, std::shared_ptr<Screen*> screen) {
  auto& slot = world.Extension<ScreenOfWorld>();
  slot.screen = std::move(screen);
  slot.reported = false;
}

}  // namespace render
