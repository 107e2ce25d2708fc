/*
 * Checks that an album of finished looks survives on disk. Keep fills an album and lets it go,
 * then each test opens a new LookAlbum on the same folder, so what it sees was read back from the
 * index and the picture files. Damage is made by hand in the Looks folder between the two.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "photo/look_album.h"
#include "platform/render/image_codec.h"
#include "photo_test_support.h"

namespace {

class LookAlbumTest : public photo_test::PhotoTest {
 protected:
  [[nodiscard]] std::filesystem::path Data() const { return dev.services.app.persistentDataPath; }
  // Look i gets design i + 1 and character 1 + i % 6, so the values tell the looks apart.
  void Keep(int n) {
    photo::LookAlbum album(Data());
    for (int i = 0; i < n; ++i) ASSERT_TRUE(album.Add(photo_test::Noise(1920, 1080), i + 1, 1 + i % 6, 1000 + i));
  }
};

TEST_F(LookAlbumTest, LooksAreKeptNewestFirstAndSurviveARestart) {
  Keep(8);
  const photo::LookAlbum reopened(Data());  // what the next launch reads
  ASSERT_EQ(reopened.looks().size(), 8u);
  EXPECT_EQ(reopened.looks().front().design, 8);
  EXPECT_EQ(reopened.looks().back().design, 1);
  // The newest of eight looks has i = 7, which gives character 1 + 7 % 6 = 2.
  EXPECT_EQ(reopened.looks().front().character, 2);
  EXPECT_EQ(reopened.PageCount(), 2);
  EXPECT_EQ(reopened.Page(0).size(), 6u);
  ASSERT_EQ(reopened.Page(1).size(), 2u);
  EXPECT_EQ(reopened.Page(1).back().design, 1);
  EXPECT_TRUE(reopened.Page(2).empty());
  const auto picture = render::DecodeFile(reopened.looks().front().picture);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, photo::LookAlbum::kPictureWidth);
  EXPECT_EQ(picture->height, photo::LookAlbum::kPictureHeight);
}

TEST_F(LookAlbumTest, ABrokenIndexIsSetAsideAndAMissingPictureDropped) {
  Keep(3);
  std::filesystem::remove(Data() / "Looks" / "look_2.png");
  {
    const photo::LookAlbum album(Data());
    EXPECT_EQ(album.looks().size(), 2u);
    EXPECT_TRUE(tw.Log().Contains("look_2.png is gone"));
  }
  { std::ofstream(Data() / "Looks" / "looks.json") << "{\"looks\": [1, 2"; }
  photo::LookAlbum broken(Data());
  EXPECT_TRUE(broken.looks().empty());
  EXPECT_TRUE(std::filesystem::exists(Data() / "Looks" / "looks.json.broken"));
  EXPECT_TRUE(tw.Log().Contains("cannot be read"));
  // The album goes on from there.
  EXPECT_TRUE(broken.Add(photo_test::Noise(64, 36), 4, 1, 0));
  EXPECT_EQ(photo::LookAlbum(Data()).looks().size(), 1u);
}

TEST_F(LookAlbumTest, ShrinkKeepsTheAspectAndAverages) {
  render::RgbaImage stripes{4, 2, {}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t v = x % 2 ? 200 : 100;
      stripes.pixels.insert(stripes.pixels.end(), {v, v, v, 255});
    }
  // Width limits the scale: 4 x 2 is halved to 2 x 1. Each result pixel covers two columns of 100
  // and 200, which average to 150.
  const render::RgbaImage small = photo::LookAlbum::Shrink(stripes, 2, 2);
  EXPECT_EQ(small.width, 2);
  EXPECT_EQ(small.height, 1);
  EXPECT_EQ(small.At(0, 0).r, 150);
  EXPECT_TRUE(photo::LookAlbum::Shrink({}, 2, 2).empty());
}

}  // namespace
