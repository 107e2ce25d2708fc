// The sound device of a world: clips on the mixer, stopped with their source, and the master
// volume and backend that belong to each world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend_fixture.h"

namespace {

using namespace render_test;  // NOLINT: the fixture

// A short silent WAV (16-bit mono), long enough to still play a few frames later.
std::filesystem::path WriteWav(const std::filesystem::path& file, int samples) {
  std::ofstream out(file, std::ios::binary);
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  const std::vector<char> zeros(static_cast<size_t>(samples) * 2, 0);
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  return file;
}

TEST_F(FrontendTest, SoundsPlayOnTheMixerAndStopWithTheirSource) {
  Open(160, 90, /*audio=*/true);
  ASSERT_TRUE(frontend->sound() != nullptr) << "the dummy audio driver opens anywhere";
  const auto dir = tw.resourceDir() / "sounds";
  std::filesystem::create_directories(dir);
  WriteWav(dir / "click1.wav", 22050 * 5);
  GameObject& o = tw.MakeObject("Music");
  auto& source = o.AddComponent<engine::AudioSource>();
  source.clip = tw.world().resources().LoadAudioClip("sounds/click1");
  ASSERT_TRUE(source.clip);
  source.loop = true;
  source.Play();
  tw.Tick();
  EXPECT_EQ(frontend->sound()->playingCount(), 1);
  source.Stop();
  tw.Tick();
  EXPECT_EQ(frontend->sound()->playingCount(), 0);

  source.Play();
  tw.world().Destroy(o);  // a looping sound must not outlive its object
  tw.Tick(2);
  EXPECT_EQ(frontend->sound()->playingCount(), 0);
}

// One game after another in the same process (a restart, the next test): each world starts
// at full volume, unpaused, with no backend but the sound device made for it, whatever the
// game before it left behind.
TEST(SoundDeviceWorlds, EachWorldStartsAtFullVolumeWithItsOwnDevice) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    testing_support::TestWorld tw;
    EXPECT_EQ(engine::AudioListener::volume.Get(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause.Get());
    EXPECT_FALSE(engine::AudioSource::backend.Get()) << "a backend left by the world before";
    render::FrontendOptions options;
    options.headless = true;
    auto frontend = render::CreateFrontend(tw.world(), options);
    ASSERT_TRUE(frontend && frontend->sound());
    const auto dir = tw.resourceDir() / "sounds";
    std::filesystem::create_directories(dir);
    WriteWav(dir / "song.wav", 22050 * 5);
    auto& song = tw.MakeObject("Song").AddComponent<engine::AudioSource>();
    song.clip = tw.world().resources().LoadAudioClip("sounds/song");
    song.loop = true;
    song.Play();
    tw.Tick();
    EXPECT_EQ(frontend->sound()->playingCount(), 1) << "played on this world's device";
    // What the menus do: the sound button, an ad that pauses everything.
    engine::AudioListener::volume = 0.0f;
    engine::AudioListener::pause = true;
    tw.Tick();
  }
}

// Two worlds alive at once (a test's world inside another's): a sound plays through the backend
// of its own world, not the current one's, and each world has its own master volume.
TEST(SoundDeviceWorlds, ASoundUsesTheBackendOfItsOwnWorld) {
  testing_support::TestWorld first;
  std::vector<std::string> heardByFirst, heardBySecond;
  engine::AudioSource::backend.In(first.world()) = [&](engine::AudioSource& s,
                                                       const engine::AudioClip&, bool play) {
    if (play) heardByFirst.push_back(s.gameObject().name);
  };
  auto& bell = first.MakeObject("Bell").AddComponent<engine::AudioSource>();
  bell.clip = std::make_shared<engine::AudioClip>();
  testing_support::TestWorld second;  // the current world from here on
  engine::AudioSource::backend = [&](engine::AudioSource& s, const engine::AudioClip&, bool play) {
    if (play) heardBySecond.push_back(s.gameObject().name);
  };
  engine::AudioListener::volume = 0.25f;
  auto& drum = second.MakeObject("Drum").AddComponent<engine::AudioSource>();
  drum.clip = std::make_shared<engine::AudioClip>();
  bell.Play();
  drum.Play();
  EXPECT_EQ(heardByFirst, std::vector<std::string>{"Bell"});
  EXPECT_EQ(heardBySecond, std::vector<std::string>{"Drum"});
  EXPECT_EQ(engine::AudioListener::volume.In(first.world()), 1.0f);
  EXPECT_EQ(engine::AudioListener::volume.In(second.world()), 0.25f);
}

}  // namespace
