#pragma once
// Screen captures for game code (the photo of the finished look): the world's screen as it
// stands, without reaching for the frontend that draws it.
//
//   engine::Task Snap() {
//     hideButtons();
//     co_await engine::WaitForEndOfFrame{};
//     const render::RgbaImage picture = render::CaptureScreen(world());  // no buttons on it
//   }
#include <memory>

#include "platform/engine/subscription.h"
#include "platform/render/rgba_image.h"

namespace engine {
class World;
}

namespace render {

class Screen;

/// The scene of `world` as it stands now (Screen::CaptureScreen of the screen drawing it; a
/// headless frame is drawn for it). Empty, with a log line, when nothing draws the world.
[[nodiscard]] RgbaImage CaptureScreen(engine::World& world);

/// Called by a screen: it draws `world` while the returned handle lives (the screen keeps it,
/// so a world that outlives its screen is never handed a dead one).
[[nodiscard]] engine::Subscription AttachScreen(engine::World& world, Screen& screen);

}  // namespace render
