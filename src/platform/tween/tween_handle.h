#pragma once
// A small generational handle to one tween: its setters chain, and it quietly does nothing once
// the tween has finished or been killed (its record may already carry another tween).
#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"

namespace tween {

class TweenManager;

class TweenHandle {
 public:
  /// A null handle: every operation does nothing, IsActive() is false.
  TweenHandle() = default;

  /// The curve (default OutQuad).
  TweenHandle& SetEase(Ease ease);
  /// Seconds to wait before the tween starts; its start value is read when the wait ends.
  /// Ignored (logged) once the tween has started.
  TweenHandle& SetDelay(float seconds);
  /// How many times the tween plays (each yoyo leg counts as one play; -1 plays forever).
  /// With `yoyo` every other play runs backwards, back to the start value.
  TweenHandle& SetLoops(int count, bool yoyo = false);
  /// Runs once after the last play, on the frame the tween ends. Not run when the tween is
  /// killed without completing or when its target is destroyed.
  TweenHandle& SetOnComplete(std::function<void()> onComplete);
  /// Real time instead of game time: the tween goes on while the time scale is 0.
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);
  /// Reads the duration given at creation as units per second (degrees for rotations); the
  /// duration follows from the distance once the start value is known.
  TweenHandle& SetSpeedBased(bool speedBased = true);

  void Pause();
  void Resume();
  /// Stops the tween. With `complete`, its target jumps to where the tween would end and the
  /// completion callback runs (at once).
  void Kill(bool complete = false);

  /// Still waiting or running (paused counts as active).
  [[nodiscard]] bool IsActive() const;
  [[nodiscard]] bool IsPaused() const;
  [[nodiscard]] bool IsNull() const { return manager_ == nullptr; }

  bool operator==(const TweenHandle&) const = default;

 private:
  friend class TweenManager;
  // The handle is only valid while the world (and so the manager) lives; every game object
  // holding one dies with that world too.
  TweenHandle(TweenManager* manager, uint32_t id, uint32_t generation)
      : manager_(manager), id_(id), generation_(generation) {}
  TweenManager* manager_ = nullptr;
  uint32_t id_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace tween
