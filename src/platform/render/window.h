#pragma once
// The game's window: SDL's events become the world's input, and the player's ways out.
namespace render {

class Window {
 public:
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Moves window events into the world (pointer in design units, Escape or the device back
  /// key as the back key's press and release, the window minimised or out of focus as the app's
  /// pause and its return, F11 full screen). False once the window was closed or a quit was
  /// requested.
  virtual bool PollEvents() = 0;
  /// Full screen on the desktop and back (nothing headless).
  virtual void ToggleFullscreen() = 0;
  virtual void RequestQuit() = 0;
  [[nodiscard]] virtual bool quitRequested() const = 0;

 protected:
  Window() = default;
};

}  // namespace render
