#include "platform/engine/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

SteadyClock::SteadyClock() : last_(std::chrono::steady_clock::now()) {}

double SteadyClock::NextFrameSeconds() {
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  // The first frame covers no time: what went before it was start-up, not play.
  if (first_) {
    first_ = false;
    return 0;
  }
  return seconds;
}

void Time::BeginFrame(double realSeconds) {
  // A stalled frame (a debugger, a slow load) advances the game by at most maximumDeltaTime;
  // a clock that goes backwards or yields NaN advances it by nothing.
  const double elapsed = std::isfinite(realSeconds) && realSeconds > 0 ? realSeconds : 0.0;
  // The wall clock itself is not capped: a meter of frames per second over slow frames must
  // see how slow they were.
  realtimeSinceStartup_ += elapsed;
  const double real = std::min(elapsed, static_cast<double>(std::max(maximumDeltaTime, 0.0f)));
  unscaledDeltaTime_ = static_cast<float>(real);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  ++frameCount_;
}

}  // namespace engine
