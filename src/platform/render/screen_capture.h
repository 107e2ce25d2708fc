#pragma once
// Screen captures for game code (the photo of the finished look): the world's screen as it
// stands, without reaching for the frontend that draws it.
//
//   engine::Task Snap() {
//     hideButtons();
//     co_await engine::WaitForEndOfFrame{};
//     const render::RgbaImage picture = render::CaptureScreen(world());  // no buttons on it
//   }
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

/// Pixel memory for a capture of `bytes` bytes: one handed back earlier where one of that
/// size waits (its old pixels still in it: the capture overwrites every byte), else a new one.
/// A screenshot a scene is the size of the window, and a fresh one each time would have the
/// system hand out and zero megabytes of pages for every picture.
[[nodiscard]] std::vector<uint8_t> TakeCapturePixels(size_t bytes);
/// Hands the pixels of a capture done with back for the next one (a few are kept; any thread).
void GiveBackCapturePixels(std::vector<uint8_t> pixels);

}  // namespace render
