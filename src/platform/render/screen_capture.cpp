#include "platform/render/screen_capture.h"

#include <mutex>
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

// Capture pixels handed back, for the next captures of the same size. Two wait to be written
// at most and one is being written, so a few cover a run.
constexpr size_t kCapturePixelsKept = 3;
std::mutex capturePixelsMutex;
std::vector<std::vector<uint8_t>> capturePixelsKept;

}  // namespace

std::vector<uint8_t> TakeCapturePixels(size_t bytes) {
  {
    std::lock_guard lock(capturePixelsMutex);
    for (auto it = capturePixelsKept.begin(); it != capturePixelsKept.end(); ++it) {
      if (it->size() != bytes) continue;
      std::vector<uint8_t> pixels = std::move(*it);
      capturePixelsKept.erase(it);
      return pixels;
    }
  }
  return std::vector<uint8_t>(bytes);
}

void GiveBackCapturePixels(std::vector<uint8_t> pixels) {
  if (pixels.empty()) return;
  std::lock_guard lock(capturePixelsMutex);
  // The window changed size: what was kept of the old size is of no use now.
  if (!capturePixelsKept.empty() && capturePixelsKept.front().size() != pixels.size())
    capturePixelsKept.clear();
  if (capturePixelsKept.size() < kCapturePixelsKept) capturePixelsKept.push_back(std::move(pixels));
}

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
