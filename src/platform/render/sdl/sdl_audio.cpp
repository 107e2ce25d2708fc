#include "platform/render/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace render::sdl {
namespace {

constexpr int kChannels = 32;

// What AudioClip::sample holds once the mixer loaded the clip. Clips are cached by the
// resources and outlive the mixer, which is fine: freeing a chunk needs no open device.
struct ChunkSlot {
  Mix_Chunk* chunk = nullptr;
  bool failed = false;
  ChunkSlot();
  ~ChunkSlot();
};

std::mutex& SlotMutex() {
  static std::mutex m;
  return m;
}
// Addresses of the live slots. AudioClip::sample is an untyped pointer, so membership here is what
// makes the cast in AsChunkSlot valid.
std::unordered_set<const void*>& Slots() {
  static std::unordered_set<const void*> s;
  return s;
}
ChunkSlot::ChunkSlot() {
  std::lock_guard lock(SlotMutex());
  Slots().insert(this);
}
ChunkSlot::~ChunkSlot() {
  {
    // The lock covers only the set, so freeing the chunk does not hold up other lookups.
    std::lock_guard lock(SlotMutex());
    Slots().erase(this);
  }
  if (chunk) Mix_FreeChunk(chunk);
}
ChunkSlot* AsChunkSlot(const std::shared_ptr<void>& p) {
  std::lock_guard lock(SlotMutex());
  return p && Slots().contains(p.get()) ? static_cast<ChunkSlot*>(p.get()) : nullptr;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(engine::World& world, bool headless) {
  // Headless means no sound card, whatever the environment says.
  if (headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    game_log::Warnf("sound: no audio device ({}); the game runs silent", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    game_log::Warnf("sound: cannot open the audio device ({}); the game runs silent",
                    Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlAudio> audio(new SdlAudio(world));
  SdlAudio* device = audio.get();
  engine::AudioSource::backend.In(world) =
      audio->backend_.Guard([device](engine::AudioSource& s, const engine::AudioClip& c,
                                     bool play) { device->OnBackend(s, c, play); });
  audio->update_ = world.AddStageHook(engine::FrameStage::Render, [device] { device->Update(); });
  return audio;
}

SdlAudio::~SdlAudio() {
  // The world may be gone already: only the shared target is touched, never the world.
  backend_.Reset();
  update_.Reset();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Null means the clip cannot be played. The slot stays in the clip, so a later play reuses the
// chunk, and a file that failed to load is neither retried nor logged again.
Mix_Chunk* SdlAudio::ChunkOf(const engine::AudioClip& clip) {
  ChunkSlot* slot = AsChunkSlot(clip.sample);
  if (!slot) {
    if (clip.sample) {
      game_log::Warnf("sound: clip '{}' holds data the mixer did not make; not played", clip.path);
      return nullptr;
    }
    auto made = std::make_shared<ChunkSlot>();
    slot = made.get();
    clip.sample = std::move(made);
  }
  if (!slot->chunk && !slot->failed) {
    slot->chunk = Mix_LoadWAV(clip.file.c_str());
    if (!slot->chunk) {
      slot->failed = true;
      game_log::Warnf("sound: cannot load '{}' from {} ({})", clip.path, clip.file.string(),
                      Mix_GetError());
    }
  }
  return slot->chunk;
}

int SdlAudio::VolumeOf(const engine::AudioSource& source) const {
  if (source.mute) return 0;
  const float master = engine::AudioListener::volume.In(world_);
  const float v = engine::mathf::Clamp01(source.volume) * engine::mathf::Clamp01(master);
  // Adding 0.5 rounds to the nearest step: source 0.7 and master 0.5 give 0.35 * 128 = 44.8, so 45
  // rather than 44.
  return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

void SdlAudio::Halt(const engine::AudioSource& source) {
  std::erase_if(playing_, [&](const Playing& p) {
    const engine::AudioSource* s = p.source.Get();
    if (s != &source) return false;
    // The mixer may have given the channel to another sound since; the chunk check keeps that one
    // playing. The record goes either way.
    if (Mix_GetChunk(p.channel) == p.chunk) Mix_HaltChannel(p.channel);
    return true;
  });
}

void SdlAudio::OnBackend(engine::AudioSource& source, const engine::AudioClip& clip, bool play) {
  if (!play) {
    Halt(source);
    return;
  }
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  // A looping source replaces what it played; one-shots layer over each other.
  if (source.loop) Halt(source);
  // Channel -1 takes the first free one; loop count -1 repeats until halted, 0 plays once. With
  // all 32 channels busy the new sound is dropped.
  const int channel = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
  if (channel < 0) {
    game_log::Debugf("sound: no free channel for '{}' ({})", clip.path, Mix_GetError());
    return;
  }
  Mix_Volume(channel, VolumeOf(source));
  // A channel reused for this sound no longer plays what an older entry remembers.
  std::erase_if(playing_, [&](const Playing& p) { return p.channel == channel; });
  // One record per channel: with a stale one left, the same clip replayed there would pass the
  // chunk check in Halt, and the old source could stop the new sound.
  playing_.push_back({engine::Ref<engine::AudioSource>(&source), chunk, channel});
}

void SdlAudio::Update() {
  // The sounds a scene names are read with the scene, in the frame that builds it: decoding a
  // WAV the first time it plays would stall that frame.
  for (const engine::AudioClipRef& clip : world_.resources().AudioClipsSince(clipsLoaded_))
    ChunkOf(*clip);
  if (const bool pause = engine::AudioListener::pause.In(world_); pause != paused_) {
    paused_ = pause;
    if (paused_)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }
  std::erase_if(playing_, [this](const Playing& p) {
    const bool ours = Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk;
    const engine::AudioSource* s = p.source.Get();
    if (!s || s->IsDestroyed()) {
      // Its source is gone: a looping sound must not play on for ever.
      if (ours) Mix_HaltChannel(p.channel);
      return true;
    }
    if (!ours) return true;
    Mix_Volume(p.channel, VolumeOf(*s));
    return false;
  });
}

}  // namespace render::sdl
