#pragma once
// The per-frame step of a built-in component: an animation's clip time, an effect's particles,
// a sound's clock, a scroll view's glide. Each built-in declares its step once (FrameStep());
// the world keeps the components that have one in the order they were added and walks them
// after Update, before the timed tasks (frame step 5), so the engine's frame loop knows no
// built-in by name.
namespace engine {

class Component;

/// The clock a step advances by: game time (scaled; stops at time scale 0) or real time.
enum class StepClock { Game, Real };

struct BuiltinStep {
  StepClock clock = StepClock::Game;
  /// Advances `component` (always of the type that declared the step) by `seconds`.
  void (*advance)(Component& component, float seconds) = nullptr;
};

/// The step that calls `T::Advance(seconds)` on the given clock: what a built-in returns from
/// FrameStep().
///   const BuiltinStep* FrameStep() const override { return &StepOf<Animation, StepClock::Game>; }
template <class T, StepClock kClock>
inline constexpr BuiltinStep StepOf{
    kClock, [](Component& c, float seconds) { static_cast<T&>(c).Advance(seconds); }};

}  // namespace engine
