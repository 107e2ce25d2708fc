#pragma once
// Sounds through SDL2_mixer for one world: plays and stops its AudioSource clips (the world's
// AudioSource::backend) and applies each source's volume times the world's master volume once
// a frame.
#include <memory>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/handles.h"
#include "platform/engine/subscription.h"
#include "platform/render/sound_device.h"

struct Mix_Chunk;

namespace engine {
class World;
}

namespace render::sdl {

class SdlAudio final : public SoundDevice {
 public:
  /// Opens the audio device (the dummy driver headless) and installs itself as `world`'s
  /// backend; nullptr (logged) when there is no device: the game then runs silent. The mixer
  /// is process-wide: one device at a time.
  [[nodiscard]] static std::unique_ptr<SdlAudio> Open(engine::World& world, bool headless);
  ~SdlAudio() override;

  /// Once a frame (the world's render stage): volumes, the master pause, and forgetting
  /// channels that finished.
  void Update();
  [[nodiscard]] int playingCount() const override { return static_cast<int>(playing_.size()); }

 private:
  explicit SdlAudio(engine::World& world) : world_(world) {}
  struct Playing {
    engine::Ref<engine::AudioSource> source;
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
  };
  engine::World& world_;
  // The world's sound backend and render hook; they end as the device goes.
  engine::Subscription backend_;
  engine::Subscription update_;
  std::vector<Playing> playing_;
  size_t clipsLoaded_ = 0;  // how many of the resources' sounds the mixer has been given
  bool paused_ = false;

  void OnBackend(engine::AudioSource& source, const engine::AudioClip& clip, bool play);
  Mix_Chunk* ChunkOf(const engine::AudioClip& clip);
  void Halt(const engine::AudioSource& source);
  [[nodiscard]] int VolumeOf(const engine::AudioSource& source) const;
};

}  // namespace render::sdl
