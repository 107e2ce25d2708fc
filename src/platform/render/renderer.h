#pragma once
// The desktop frontend: a window (or an offscreen surface headless) that draws the world at
// the render stage of every frame, turns mouse, touch and keys into the world's input, plays
// sounds, and captures the screen.
//
//   auto renderer = render::CreateRenderer(world, {.headless = true});
//   while (renderer->PollEvents()) {
//     world.Tick();           // the scene is drawn at FrameStage::Render
//     renderer->Present();    // toasts and overlays on top, then shown
//   }
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/overlay_painter.h"
#include "platform/render/rgba_image.h"

namespace engine {
class World;
}

namespace render {

struct RendererOptions {
  /// No display: SDL's offscreen video driver, the software renderer and the dummy audio driver.
  bool headless = false;
  /// Window (or offscreen surface) size in pixels; the 1920x1080 design letterboxes into it.
  int width = 1280;
  int height = 720;
  std::string title = "Braid Salon Spa";
  bool audio = true;
  /// Windowed only: waits for the display's refresh (else frames are paced to 60 a second).
  bool vsync = true;
  /// Where fonts/<name>.ttf are looked up (the game's data folder); empty: the world's.
  std::filesystem::path dataDir;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Moves window events into the world's input (pointer in design units, Escape as the back
  /// key, F11 full screen). False once the window was closed or a quit was requested.
  virtual bool PollEvents() = 0;
  /// Draws the toasts and the overlay on top of the frame (once a frame; Present calls it).
  virtual void DrawOverlays() = 0;
  /// Shows the frame. Call after World::Tick, so captures at the end of the frame still see it.
  virtual void Present() = 0;

  /// The picture drawn so far this frame (the game's area, without letterbox bars). Made for
  /// a task waiting for the end of the frame: the scene is complete, overlays not yet drawn.
  [[nodiscard]] virtual RgbaImage CaptureScreen() = 0;
  /// Writes CaptureScreen() as a PNG file (replaced whole, never half-written); false (logged)
  /// on failure.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;

  /// Called every frame after the toasts to draw on top of everything (empty: none).
  virtual void SetOverlay(std::function<void(OverlayPainter&)> overlay) = 0;
  /// Texts of the toasts on screen now (device::Toast::Visible), drawn at the bottom centre.
  virtual void SetToastSource(std::function<std::vector<std::string>()> toasts) = 0;

  virtual void ToggleFullscreen() = 0;
  virtual void RequestQuit() = 0;
  [[nodiscard]] virtual bool quitRequested() const = 0;
  /// Whether sounds are heard (false when no audio device could be opened).
  [[nodiscard]] virtual bool audioAvailable() const = 0;
  /// Pixel size of what is drawn into (the window's drawable size).
  [[nodiscard]] virtual engine::Vec2 outputSize() const = 0;

 protected:
  Renderer() = default;
};

/// Opens the window (or the offscreen surface), hooks drawing into `world`'s render stage and
/// installs the sound backend. Nullptr (logged) when no video device could be opened. The
/// world may outlive the renderer (its hook then does nothing); SDL is process-wide, so make
/// one renderer at a time.
[[nodiscard]] std::unique_ptr<Renderer> CreateRenderer(engine::World& world,
                                                       const RendererOptions& options);

}  // namespace render
