#pragma once
// The desktop frontend of one world, in three parts with one job each:
//   Window       the window (an invisible one headless), SDL's events as the world's pointer
//                and back key, full screen, quitting;
//   Screen       drawing the world and the overlays on top, showing the frame, captures;
//   SoundDevice  playing the world's sounds (none when no audio device opens: the game runs
//                silent).
//
//   auto frontend = render::CreateFrontend(world, {.headless = true});
//   while (frontend->window().PollEvents()) {
//     world.Tick();                   // drawn at FrameStage::Render (headless: when read)
//     frontend->screen().Present();   // toasts and overlays on top, then shown
//   }
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/screen.h"
#include "platform/render/sound_device.h"
#include "platform/render/window.h"

namespace engine {
class World;
}

namespace render {

struct FrontendOptions {
  /// No display: SDL's offscreen video driver, the software renderer and the dummy audio driver.
  bool headless = false;
  /// Headless only: draw every frame at the render stage, as a window does, instead of only
  /// when something reads the pixels (the benchmark's baseline, tests of the render stage).
  bool drawEveryFrame = false;
  /// Window (or offscreen surface) size in pixels; the 1920x1080 design letterboxes into it.
  int width = 1280;
  int height = 720;
  std::string title = "Braid Salon Spa";
  bool audio = true;
  /// Windowed only: asks the renderer to wait for the display's refresh. Frames are kept to the
  /// refresh (60 a second where it is not known) either way: some drivers report vsync and never
  /// wait.
  bool vsync = true;
  /// Bytes of decoded pictures kept beyond those of the frame drawn (the least recently drawn
  /// go first and are decoded again when next drawn); 0: every picture stays while its sprite
  /// lives. Each picture counts at its own decoded size, so this is the pictures' size, not
  /// the window's: it holds every picture the largest scene draws in one visit (the dress-up,
  /// 94 MB when every frame of every design is drawn), so no scene decodes a picture twice.
  size_t textureBudgetBytes = size_t{96} << 20;
  /// Where fonts/<name>.ttf are looked up (the game's data folder); empty: the world's.
  std::filesystem::path dataDir;
};

class Frontend {
 public:
  Frontend(std::unique_ptr<Window> window, std::unique_ptr<Screen> screen,
           std::unique_ptr<SoundDevice> sound);
  /// The sound goes first, then the screen, then the window they were made for.
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  [[nodiscard]] Window& window() { return *window_; }
  [[nodiscard]] Screen& screen() { return *screen_; }
  /// Nullptr when the game runs silent (no audio device, or audio off).
  [[nodiscard]] SoundDevice* sound() { return sound_.get(); }

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<SoundDevice> sound_;
};

/// Opens the window (or the offscreen surface), hooks drawing into `world`'s render stage and
/// opens the sound device for `world`. Nullptr (logged) when no video device could be opened.
/// The world may outlive the frontend (its hooks then do nothing); SDL is process-wide, so
/// make one frontend at a time.
[[nodiscard]] std::unique_ptr<Frontend> CreateFrontend(engine::World& world,
                                                       const FrontendOptions& options);

}  // namespace render
