#pragma once
// Drawing one world: the scene, then toasts and overlays on top, shown once a frame; and
// captures of what the scene shows.
//
// With a window every frame is drawn at the render stage. Headless a frame is drawn only when
// something reads its pixels (a capture), unless asked to draw every frame: the game's logic
// runs every frame either way, and nobody looks at the frames in between.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/overlay_painter.h"
#include "platform/render/rgba_image.h"

namespace render {

class Screen {
 public:
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  /// Draws the toasts and the overlay on top of the frame (once a frame; Present calls it).
  virtual void DrawOverlays() = 0;
  /// Shows the frame. Call after World::Tick, so captures at the end of the frame still see
  /// the scene alone. Headless, when frames are drawn only when read, nothing is shown.
  virtual void Present() = 0;

  /// The scene as it stands now (the game's area, without letterbox bars, without toasts and
  /// overlays), drawn for the purpose unless it was drawn already and nothing ran since: a
  /// task at the end of the frame that hid objects before asking gets a picture without
  /// them. Called again after the frame with no tick in between, it reads the same drawing
  /// (overlays included, once DrawOverlays has put them on it).
  [[nodiscard]] virtual RgbaImage CaptureScreen() = 0;
  /// Writes CaptureScreen() as a PNG file (replaced whole, never half-written); false (logged)
  /// on failure.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;

  /// Called every frame after the toasts to draw on top of everything (empty: none).
  virtual void SetOverlay(std::function<void(OverlayPainter&)> overlay) = 0;
  /// Texts of the toasts on screen now (device::Toast::Visible), drawn at the bottom centre.
  virtual void SetToastSource(std::function<std::vector<std::string>()> toasts) = 0;

  /// Pixel size of what is drawn into (the window's drawable size).
  [[nodiscard]] virtual engine::Vec2 outputSize() const = 0;
  /// True with a window, or headless when asked to draw every frame.
  [[nodiscard]] virtual bool drawsEveryFrame() const = 0;
  /// How many times the scene was drawn so far.
  [[nodiscard]] virtual int64_t framesDrawn() const = 0;
  /// Wall seconds spent so far drawing the scene and its overlays (showing them left out): what
  /// a frame report takes off the game's logic.
  [[nodiscard]] virtual double drawingSeconds() const { return 0.0; }
  /// Wall seconds spent so far handing drawn frames to the display (a window's wait for the
  /// display's pace left out): apart from the drawing, since with vsync it is mostly waiting.
  [[nodiscard]] virtual double presentingSeconds() const { return 0.0; }

 protected:
  Screen() = default;
};

}  // namespace render
