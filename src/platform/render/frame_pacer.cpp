#include "platform/render/frame_pacer.h"

namespace render {

void FramePacer::SetRate(double framesPerSecond) {
  const double rate = framesPerSecond > 0 ? framesPerSecond : 60.0;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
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
