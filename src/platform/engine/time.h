#pragma once
// Game time (scaled) and real time over a clock: a steady clock on the desktop, a simulated
// clock with fixed frames headless and in tests.
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Real seconds the frame that is starting now covers.
  virtual double NextFrameSeconds() = 0;
  /// A clock that does not follow the wall (headless runs, tests): work the engine does in the
  /// background must then finish in a fixed number of frames, not in however many frames fit
  /// into its wall time, or a run would play differently on a busy machine.
  [[nodiscard]] virtual bool IsSimulated() const { return false; }
  /// The time since the last frame was spent away (a hidden browser tab, a minimised window):
  /// the next frame starts from now rather than playing it, as an app back from a phone's
  /// background goes on where it was.
  virtual void SkipTimeAway() {}
};

class SteadyClock final : public Clock {
 public:
  SteadyClock();
  double NextFrameSeconds() override;
  void SkipTimeAway() override { first_ = true; }

 private:
  std::chrono::steady_clock::time_point last_;
  bool first_ = true;
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
  double NextFrameSeconds() override { return frame_; }
  [[nodiscard]] bool IsSimulated() const override { return true; }
  void SetFrameSeconds(double s) { frame_ = s; }
  [[nodiscard]] double frameSeconds() const { return frame_; }

 private:
  double frame_;
};

/// What game code reads as time. Owned by the World, advanced once per frame.
class Time {
 public:
  [[nodiscard]] float deltaTime() const { return deltaTime_; }
  [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  [[nodiscard]] double time() const { return time_; }
  [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
  /// Real seconds since the world started, as long as every frame really took (ignores the
  /// time scale and the cap of maximumDeltaTime, which only holds the game back after a stall).
  [[nodiscard]] double realtimeSinceStartup() const { return realtimeSinceStartup_; }
  [[nodiscard]] float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  [[nodiscard]] int64_t frameCount() const { return frameCount_; }
  [[nodiscard]] float fixedDeltaTime() const { return fixedDeltaTime_; }
  /// Longest frame the game advances by (a stall does not jump the game ahead).
  float maximumDeltaTime = 0.3333f;

  /// Advances by one frame of `realSeconds` (called by the World).
  void BeginFrame(double realSeconds);

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double realtimeSinceStartup_ = 0;
  float timeScale_ = 1;
  int64_t frameCount_ = 0;
  float fixedDeltaTime_ = 0.02f;
};

}  // namespace engine
