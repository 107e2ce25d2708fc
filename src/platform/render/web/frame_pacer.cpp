// The page's frames are the browser's animation frames, which already keep to the display's
// pace: a page never waits here. Without threads a wait is a busy spin of the page's only
// thread, which would hold the frame past the display's refresh and drop the next.
#include "platform/render/frame_pacer.h"

namespace render {

void FramePacer::SetRate(double framesPerSecond) {
  const double rate = framesPerSecond > 0 ? framesPerSecond : 60.0;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

std::string FramePacer::Describe(int) {
  return "frames follow the browser's animation frames (its display's pace); the game waits for none";
}

FramePacer::Clock::duration FramePacer::FrameShown(Clock::time_point) { return Clock::duration::zero(); }

}  // namespace render
