#include "platform/render/sdl/sdl_window.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace render::sdl {
namespace {

constexpr int kDesignW = static_cast<int>(engine::Camera::kDesignWidth);
constexpr int kDesignH = static_cast<int>(engine::Camera::kDesignHeight);

// With a logical size set on the screen's renderer, SDL hands mouse events over in logical
// pixels (top-left origin), and finger events normalised over the letterboxed area; the
// engine wants design units with the origin at the bottom left.
engine::Vec2 FromLogical(float x, float y) { return {x, static_cast<float>(kDesignH) - y}; }
engine::Vec2 FromNormalised(float x, float y) {
  return {x * static_cast<float>(kDesignW), static_cast<float>(kDesignH) * (1.0f - y)};
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(engine::World& world, const FrontendOptions& options) {
  if (options.headless) {
    // Headless means headless whatever the environment says: no window on any display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The software renderer draws straight into the window's pixels. Without this, SDL backs
    // them with a GL renderer and loads the system's whole GL stack for an invisible window.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The back key and the window's close button are handled here; SDL must not turn a lost
  // window focus into anything else.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    game_log::Errorf("window: cannot start the video ({}){}", SDL_GetError(),
                     options.headless ? "" : "; without a display, run with --headless");
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow(world, options.headless));
  const int width = std::max(options.width, 16), height = std::max(options.height, 16);
  const Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    game_log::Errorf("window: cannot open a window ({})", SDL_GetError());
    return nullptr;  // the destructor shuts SDL down again
  }
  return w;
}

SdlWindow::~SdlWindow() {
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
  engine::Input& input = world_.input();
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window);
      break;
    // The back key acts when it comes up, as on a phone; a held key's repeats are no presses.
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        input.PushBackKeyDown();
      else if (e.key.keysym.sym == SDLK_F11)
        ToggleFullscreen();
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        input.PushBackKeyUp();
      break;
    // A touch also arrives as a made-up mouse event; the finger events carry it instead.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PushPointerDown(
            FromLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        input.PushPointerMove(
            FromLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PushPointerUp(
            FromLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    // One pointer: the first finger down is the finger until it lifts; others are ignored.
    case SDL_FINGERDOWN:
      if (!fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        input.PushPointerDown(FromNormalised(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        input.PushPointerMove(FromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        input.PushPointerUp(FromNormalised(e.tfinger.x, e.tfinger.y));
      }
      break;
    default:
      break;
  }
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      return;
    // A hidden window (a browser tab put in the background) is away as a minimised one is.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focusLost_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusLost_ = false;
      break;
    default:
      return;
  }
  // The desktop's way of a phone's home button: the game is away while its window is
  // minimised or another window has the focus, and back once it is neither. Minimising also
  // takes the focus, so the two together are one pause and one return.
  const bool away = minimised_ || focusLost_;
  if (away == reportedAway_) return;
  reportedAway_ = away;
  // A browser runs no frame while its tab is hidden: the frame after the return must not play
  // the time away in one step (capped, that still leapt a third of a second through every
  // tween and timer on screen).
  if (!away) world_.clock().SkipTimeAway();
  world_.PushApplicationPause(away);
}

bool SdlWindow::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !quit_;
}

void SdlWindow::ToggleFullscreen() {
  if (headless_) return;
  // Full screen is a borderless window over the whole display, set up here rather than asked
  // of the window manager (SDL_WINDOW_FULLSCREEN_DESKTOP): without one nobody grants that
  // request, yet SDL takes the window for display-sized, so the game drew a display's picture
  // into the unchanged window (cropped) and kept that size after leaving. Moved and sized by
  // us, the window's real size comes back in its own events, with or without a manager.
  if (!fullscreen_) {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
      game_log::Warnf("window: cannot switch full screen ({})", SDL_GetError());
      return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  fullscreen_ = !fullscreen_;
}

}  // namespace render::sdl
