#include "platform/render/screen_capture.h"

#include <utility>

#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace render {
namespace {

class ScreenReaderSlot final : public engine::WorldExtension {
 public:
  explicit ScreenReaderSlot(engine::World& /*world*/) {}
  ScreenReader reader;
};

}  // namespace

void AttachScreenReader(engine::World& world, ScreenReader reader) {
  world.Extension<ScreenReaderSlot>().reader = std::move(reader);
}

std::optional<RgbaImage> ReadScreen(engine::World& world) {
  const ScreenReader& reader = world.Extension<ScreenReaderSlot>().reader;
  if (!reader) {
    game_log::Error("screen capture: no screen is attached to this world; nothing was captured");
    return std::nullopt;
  }
  RgbaImage picture = reader();
  if (picture.empty()) {
    game_log::Error("screen capture: the screen could not be read");
    return std::nullopt;
  }
  return picture;
}

}  // namespace render
