#pragma once
// Sounds through SDL2_mixer: plays and stops AudioSource clips (AudioSource::backend) and
// applies each source's volume times the master volume every frame.
#include <memory>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/handles.h"

struct Mix_Chunk;

namespace render::sdl {

class SdlAudio {
 public:
  /// Opens the audio device and installs the backend; nullptr (logged once) when there is no
  /// device: the game then runs silent.
  [[nodiscard]] static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// Once a frame: volumes, the master pause, and forgetting channels that finished.
  void Update();
  [[nodiscard]] int playingCount() const { return static_cast<int>(playing_.size()); }

 private:
  SdlAudio() = default;
  struct Playing {
    engine::Ref<engine::AudioSource> source;
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
  };
  std::vector<Playing> playing_;
  bool paused_ = false;

  void OnBackend(engine::AudioSource& source, const engine::AudioClip& clip, bool play);
  Mix_Chunk* ChunkOf(const engine::AudioClip& clip);
  void Halt(const engine::AudioSource& source);
  static int VolumeOf(const engine::AudioSource& source);
};

}  // namespace render::sdl
