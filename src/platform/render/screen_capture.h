#pragma once
// How game code reads the screen of its world: the app attaches its renderer's capture, a test
// a headless renderer or a picture of its own. Read from a task waiting for the end of the
// frame, the picture holds the frame just drawn, so objects hidden before it are absent.
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

/// Asks for a picture of this frame, named `name`, from whoever writes the demo's screenshots
/// (`--screenshots`); without one, up to 16 wait and the rest are dropped.
void RequestScreenshot(engine::World& world, std::string name);
/// The requests made since the last call (the screenshot writer takes them once a frame).
[[nodiscard]] std::vector<std::string> TakeScreenshotRequests(engine::World& world);

}  // namespace render
