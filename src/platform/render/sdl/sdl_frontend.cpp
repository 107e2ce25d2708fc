// The desktop frontend on SDL2: the window first, the screen drawn in it, then the sound.
#include "platform/render/frontend.h"
#include "platform/render/sdl/sdl_audio.h"
#include "platform/render/sdl/sdl_screen.h"
#include "platform/render/sdl/sdl_window.h"

namespace render {

std::unique_ptr<Frontend> CreateFrontend(engine::World& world, const FrontendOptions& options) {
  std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::Open(world, options);
  if (!window) return nullptr;
  std::unique_ptr<sdl::SdlScreen> screen = sdl::SdlScreen::Create(world, *window, options);
  if (!screen) return nullptr;
  std::unique_ptr<sdl::SdlAudio> sound =
      options.audio ? sdl::SdlAudio::Open(world, options.headless) : nullptr;
  return std::make_unique<Frontend>(std::move(window), std::move(screen), std::move(sound));
}

}  // namespace render
