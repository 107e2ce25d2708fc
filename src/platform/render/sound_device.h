#pragma once
// The sound device of one world: it installs itself as the world's AudioSource::backend, plays
// and stops the clips it is told to, and once a frame applies each sound's volume times the
// world's master volume (AudioListener::volume) and the master pause.
namespace render {

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  /// Sounds on the device's channels now.
  [[nodiscard]] virtual int playingCount() const = 0;

 protected:
  SoundDevice() = default;
};

}  // namespace render
