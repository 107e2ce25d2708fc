#include "platform/render/frame_pacer.h"

#include <fmt/format.h>

namespace render {

void FramePacer::SetRate(double framesPerSecond) {
  const double rate = framesPerSecond > 0 ? framesPerSecond : 60.0;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

std::string FramePacer::Describe(int displayRate) {
  return fmt::format("frames paced to {} a second{}", displayRate > 0 ? displayRate : 60,
                     displayRate > 0 ? ", the display's refresh" : " (the display's refresh not known)");
}

FramePacer::Clock::duration FramePacer::FrameShown(Clock::time_point now) {
  if (due_) {
    const Clock::duration early = *due_ - now;
    if (early > period_ / 16) {
      *due_ += period_;
      return early;
    }
  }
  // On time or late: the next frame has a whole share from now, with nothing to catch up.
  due_ = now + period_;
  return Clock::duration::zero();
}

}  // namespace render
