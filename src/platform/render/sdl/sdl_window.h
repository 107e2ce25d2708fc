#pragma once
// The SDL2 window: SDL's video and events (the offscreen driver headless, with a hidden
// window), the mouse and the first finger as the world's one pointer, Escape and the back key,
// and the window minimised or out of focus as the app's pause.
#include <SDL.h>

#include <memory>

#include "platform/render/frontend.h"
#include "platform/render/window.h"

namespace engine {
class World;
}

namespace render::sdl {

class SdlWindow final : public Window {
 public:
  /// Starts SDL's video and opens the window; nullptr (logged) when there is no video device.
  [[nodiscard]] static std::unique_ptr<SdlWindow> Open(engine::World& world,
                                                       const FrontendOptions& options);
  /// Closes the window and shuts SDL down: make it the last part of the frontend to go.
  ~SdlWindow() override;

  bool PollEvents() override;
  void ToggleFullscreen() override;
  void RequestQuit() override { quit_ = true; }
  [[nodiscard]] bool quitRequested() const override { return quit_; }

  /// Handles one SDL event as PollEvents would (the pointer, keys, the window minimised, out of
  /// focus or closed).
  void HandleEvent(const SDL_Event& event);
  [[nodiscard]] SDL_Window* handle() const { return window_; }
  [[nodiscard]] bool headless() const { return headless_; }

 private:
  SdlWindow(engine::World& world, bool headless) : world_(world), headless_(headless) {}
  /// Closing, and the game going away from the player (minimised, out of focus) and back.
  void HandleWindowEvent(const SDL_WindowEvent& event);

  engine::World& world_;
  bool headless_;
  SDL_Window* window_ = nullptr;
  bool quit_ = false;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // where the window was and its size before it went full screen
  bool minimised_ = false;
  bool focusLost_ = false;
  bool reportedAway_ = false;  // what the world was last told
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace render::sdl
