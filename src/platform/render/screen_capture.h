#pragma once
// How game code reads the screen of its world: the app attaches its renderer's capture, a test
// a headless renderer or a picture of its own. Read from a task waiting for the end of the
// frame, the picture holds the frame just drawn, so objects hidden before it are absent.
#include <functional>
#include <optional>

#include "platform/render/rgba_image.h"

namespace engine {
class World;
}

namespace render {

using ScreenReader = std::function<RgbaImage()>;

/// Lets code in `world` read the screen through `reader` (empty: detaches).
void AttachScreenReader(engine::World& world, ScreenReader reader);
/// The screen as drawn; none (logged) when nothing is attached or the capture came back empty.
[[nodiscard]] std::optional<RgbaImage> ReadScreen(engine::World& world);

}  // namespace render
