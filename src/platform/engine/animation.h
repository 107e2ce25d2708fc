#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

/// Named clips played on an object. A clip has a length, optional keys that move, turn, scale
/// or fade the object, and timed events that call a declared method of a behaviour on the
/// same object when the clip's time passes them.
class Animation final : public Component {
  GAME_COMPONENT(Animation)
 public:
  struct Key {
    float time = 0;
    std::string property;  // "position", "localPosition", "rotation", "scale", "alpha"
    Vec3 value{};
  };
  struct Event {
    float time = 0;
    std::string method;
    std::string arg;
  };
  struct Clip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<Key> keys;
    std::vector<Event> events;
  };

  std::vector<Clip> clips;
  std::string defaultClip;
  bool playAutomatically = true;

  /// Starts the named clip from its beginning; false (logged) when there is no such clip.
  bool Play(std::string_view clip);
  bool Play() { return Play(defaultClip); }
  void Stop();
  /// Puts the playing clip back at time 0.
  void Rewind();
  [[nodiscard]] bool isPlaying() const { return playing_ >= 0; }
  [[nodiscard]] bool IsPlaying(std::string_view clip) const;
  [[nodiscard]] float clipTime() const { return time_; }
  /// Advances the clip by `dt` game seconds, applying keys and firing events it passes.
  void Advance(float dt);
  void VisitFields(FieldVisitor& v) override;

 protected:
  /// Plays the default clip (else the first) when it comes on, unless one plays already.
  void OnBuiltinEnable() override;
  [[nodiscard]] const BuiltinStep* FrameStep() const override {
    return &StepOf<Animation, StepClock::Game>;
  }

 private:
  int playing_ = -1;
  float time_ = 0;
  void Apply(const Clip& clip);
};

}  // namespace engine
