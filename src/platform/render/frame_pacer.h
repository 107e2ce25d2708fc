#pragma once
// A window's frames kept to the display's pace, whatever the renderer's vsync does: a driver
// may report vsync and still hand a frame over at once (software drawing, a display without a
// refresh), and the game would then run flat out, heating a laptop and draining a tablet.
//
//   FramePacer pacer(60);
//   ...  // the frame's logic, drawing and present
//   std::this_thread::sleep_for(pacer.FrameShown(FramePacer::Clock::now()));
//
// A frame quicker than its share waits out the rest; a slower one does not wait, and the frames
// after it get each a whole share again rather than hurrying to make up for it.
#include <chrono>
#include <optional>
#include <string>

namespace render {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  /// Frames a second of the display; 0 or less (not known): 60.
  explicit FramePacer(double framesPerSecond) { SetRate(framesPerSecond); }

  void SetRate(double framesPerSecond);
  /// What the screen's log line says of the pace on a display of `displayRate` frames a second
  /// (0 or less: not known).
  [[nodiscard]] static std::string Describe(int displayRate);
  [[nodiscard]] Clock::duration period() const { return period_; }

  /// The frame just shown ended at `now`: how long to wait before the next one begins (zero for
  /// the first frame, one that took its share or more, or one within a sixteenth of it, where a
  /// real vsync already holds it to the display's refresh).
  [[nodiscard]] Clock::duration FrameShown(Clock::time_point now);

 private:
  Clock::duration period_{};
  // When the frame being run is due to end. A wait ends at this mark, not at the moment the
  // sleep came back, so late wake-ups do not add up to a slower pace.
  std::optional<Clock::time_point> due_;
};

}  // namespace render
