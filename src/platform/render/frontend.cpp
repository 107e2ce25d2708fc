/*
 * Takes sole ownership of the window, screen and sound device, then resets them explicitly on
 * destruction, last-made part first.
 */
#include "platform/render/frontend.h"

#include <utility>

namespace render {

Frontend::Frontend(std::unique_ptr<Window> window, std::unique_ptr<Screen> screen,
                   std::unique_ptr<SoundDevice> sound)
    : window_(std::move(window)), screen_(std::move(screen)), sound_(std::move(sound)) {}

Frontend::~Frontend() {
  sound_.reset();
  screen_.reset();
  window_.reset();
}

}  // namespace render
