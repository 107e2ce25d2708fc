// The sound device of a world: clips on the mixer, stopped with their source, and the master
// volume and backend that belong to each world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace
