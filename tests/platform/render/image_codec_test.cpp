#include "platform/render/image_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/log/log.h"

namespace {

// Four flat quadrants: red, green, blue and half-transparent white.
render::RgbaImage Quadrants(int w, int h) {
  render::RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
      const int q = (y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0);
      const uint8_t colours[4][4] = {
          {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
      std::copy(colours[q], colours[q] + 4, p);
    }
  return img;
}

bool Near(render::RgbaImage::Pixel p, int r, int g, int b, int tolerance) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
         std::abs(p.b - b) <= tolerance;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
  const auto img = Quadrants(64, 48);
  const auto png = render::EncodePng(img);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  const auto back = render::Decode(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 64);
  EXPECT_EQ(back->height, 48);
  EXPECT_EQ(back->pixels, img.pixels);
}

TEST(ImageCodec, JpegRoundTripKeepsSizeAndApproximateColours) {
  const auto img = Quadrants(64, 48);
  const auto jpeg = render::EncodeJpeg(img, 90);
  ASSERT_GT(jpeg.size(), 2u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  const auto back = render::Decode(jpeg);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width, 64);
  ASSERT_EQ(back->height, 48);
  // Sampled away from the quadrant edges, where JPEG blurs.
  EXPECT_TRUE(Near(back->At(8, 8), 255, 0, 0, 24));
  EXPECT_TRUE(Near(back->At(56, 8), 0, 255, 0, 24));
  EXPECT_TRUE(Near(back->At(8, 40), 0, 0, 255, 24));
  EXPECT_EQ(back->At(8, 8).a, 255);  // no alpha in a JPEG
  // A lower quality gives a smaller file of the same picture.
  EXPECT_LT(render::EncodeJpeg(img, 10).size(), jpeg.size());
}

TEST(ImageCodec, BadInputIsRefusedWithALogLine) {
  game_log::LogCapture log;
  const std::vector<uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
  EXPECT_FALSE(render::Decode(garbage));
  auto png = render::EncodePng(Quadrants(32, 32));
  png.resize(png.size() / 2);  // a download cut short
  EXPECT_FALSE(render::Decode(png));
  EXPECT_FALSE(render::Decode({}));
  EXPECT_TRUE(render::EncodePng(render::RgbaImage{}).empty());
  EXPECT_GE(log.Count("image codec"), 4);
}

TEST(ImageCodec, AtomicWriteReplacesTheFileOrLeavesItAlone) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("render_codec_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "shot.png";
  const std::vector<uint8_t> first{1, 2, 3}, second{4, 5};
  ASSERT_TRUE(render::WriteFileAtomically(file, first));
  ASSERT_TRUE(render::WriteFileAtomically(file, second));
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> read((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  EXPECT_EQ(read, second);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}),
            1);  // no temporary left behind

  game_log::LogCapture log;
  EXPECT_FALSE(render::WriteFileAtomically(dir / "missing" / "shot.png", first));
  EXPECT_TRUE(log.Contains("cannot write"));
  std::filesystem::remove_all(dir);
}

}  // namespace
