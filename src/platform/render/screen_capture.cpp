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
  Screen* screen = nullptr;
  std::shared_ptr<bool> attached;  // false once the screen's handle is gone
  bool reported = false;
};

}  // namespace

RgbaImage CaptureScreen(engine::World& world) {
  auto& slot = world.Extension<ScreenOfWorld>();
  if (slot.screen != nullptr && slot.attached && *slot.attached)
    return slot.screen->CaptureScreen();
  if (!slot.reported) {
    slot.reported = true;
    game_log::Error(
        "screen capture: nothing draws this world (no frontend made for it); the "
        "picture is empty");
  }
  return {};
}

engine::Subscription AttachScreen(engine::World& world, Screen& screen) {
  auto& slot = world.Extension<ScreenOfWorld>();
  slot.screen = &screen;
  slot.attached = std::make_shared<bool>(true);
  slot.reported = false;
  return engine::Subscription(slot.attached);
}

}  // namespace render
