/*
 * Keeps a source's playing flag and clock, and tells the world's sound backend when to start or
 * stop a clip. The clock runs whether or not a backend is set, so isPlaying works without sound.
 */
#include "platform/engine/audio_source.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace engine {

const AudioSource::Backend& AudioSource::WorldBackend() const {
  return IsAttached() ? backend.In(world()) : backend.Get();
}

void AudioSource::Play() {
  if (!clip) {
    game_log::Debugf("AudioSource on '{}': Play without a clip",
                     IsAttached() ? gameObject().Path() : "?");
    return;
  }
  playing_ = true;
  time_ = 0;
  if (const Backend& b = WorldBackend()) b(*this, *clip, true);
}

// Leaves `playing_` and `time_` alone, so isPlaying does not report a one-shot.
void AudioSource::PlayOneShot(const AudioClipRef& oneShot) {
  if (!oneShot) return;
  if (const Backend& b = WorldBackend()) b(*this, *oneShot, true);
}

void AudioSource::Stop() {
  // Remembered because the state is cleared before the backend is called; a source that was not
  // playing sends no stop.
  const bool was = playing_;
  playing_ = false;
  time_ = 0;
  if (!was || !clip) return;
  if (const Backend& b = WorldBackend()) b(*this, *clip, false);
}

void AudioSource::Pause() {
  if (!playing_) return;
  playing_ = false;  // time_ stays where it was
  if (!clip) return;
  if (const Backend& b = WorldBackend()) b(*this, *clip, false);
}

void AudioSource::OnBuiltinEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Advance(float unscaledDt) {
  if (!playing_ || unscaledDt <= 0) return;
  if (AudioListener::pause.In(world())) return;
  time_ += unscaledDt;
  // A looping clip ends only through Stop or Pause, and its `time_` keeps growing past the clip's
  // length.
  if (loop || !clip) return;
  // A clip whose length is unknown counts as finished at once, so nothing waits on it forever.
  if (time_ >= clip->length) {
    playing_ = false;
    time_ = 0;
  }
}

void AudioSource::VisitFields(FieldVisitor& v) {
  GAME_FIELD(v, clip);
  GAME_FIELD(v, loop);
  GAME_FIELD(v, playOnAwake);
  GAME_FIELD(v, mute);
  GAME_FIELD(v, volume);
}

}  // namespace engine
