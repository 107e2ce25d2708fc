#pragma once
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"

namespace engine {

/// Plays a sound clip. The world's master volume (`AudioListener`) scales every source.
class AudioSource final : public Component {
  GAME_COMPONENT(AudioSource)
 public:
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
  void Advance(float unscaledDt);
  void VisitFields(FieldVisitor& v) override;

  /// The sound backend listens here (play, stop); none is set without one.
  static inline std::function<void(AudioSource&, const AudioClip&, bool play)> backend;

 private:
  bool playing_ = false;
  float time_ = 0;
};

/// The master volume of every sound (0..1).
struct AudioListener {
  static inline float volume = 1.0f;
  static inline bool pause = false;
};

}  // namespace engine
