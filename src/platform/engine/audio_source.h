#pragma once
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"
#include "platform/engine/world_static.h"

namespace engine {

/// Plays a sound clip. The world's master volume (`AudioListener`) scales every source.
class AudioSource final : public Component {
  GAME_COMPONENT(AudioSource)
 public:
  /// What the sound backend hears: play (true) or stop (false) `clip` for `source`.
  using Backend = std::function<void(AudioSource& source, const AudioClip& clip, bool play)>;

  AudioClipRef clip;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  float volume = 1.0f;

  void Play();
  void PlayOneShot(const AudioClipRef& oneShot);
  void Stop();
  void Pause();
  /// True from Play until Stop, or until a non-looping clip's length has passed.
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] float time() const { return time_; }
  /// Counts real time: a sound plays on while the game is paused by the time scale.
  void Advance(float unscaledDt);
  void VisitFields(FieldVisitor& v) override;

  /// The sound backend of the world listens here (play, stop); none is set without one. Each
  /// world has its own: the sound device installs itself in the world it plays for.
  static inline WorldStatic<Backend> backend{Backend{}};

 protected:
  void OnBuiltinEnable() override;
  void OnBuiltinDisable() override { Stop(); }
  [[nodiscard]] const BuiltinStep* FrameStep() const override {
    return &StepOf<AudioSource, StepClock::Real>;
  }

 private:
  bool playing_ = false;
  float time_ = 0;
  /// The backend of the world this source is in (the current world's while it is on none).
  [[nodiscard]] const Backend& WorldBackend() const;
};

/// The master volume (0..1) and pause of every sound, per world: a new world starts at full
/// volume, unpaused, whatever the game before it set.
struct AudioListener {
  static inline WorldStatic<float> volume{1.0f};
  static inline WorldStatic<bool> pause{false};
};

}  // namespace engine
