#include "platform/render/image_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A screenshot-sized picture is compressed in bands on several threads and joined into one
// stream: every pixel comes back, through another decoder than the one that wrote it, for
// sizes that split evenly and sizes that do not.
TEST(ImageCodec, LargePngsInBandsRoundTripExactly) {
  for (const auto& [w, h] : {std::pair{1280, 720}, {333, 257}, {1, 300}, {640, 63}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    render::RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    uint32_t noise = 12345;
    for (size_t i = 0; i < img.pixels.size(); ++i) {
      noise = noise * 1664525u + 1013904223u;
      // Flat runs with some noise, as a frame of the game has.
      img.pixels[i] = (i / 4) % 97 < 60 ? static_cast<uint8_t>(i / 4096) : noise >> 24;
    }
    const auto png = render::EncodePng(img);
    const auto back = render::Decode(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_TRUE(back->pixels == img.pixels);
  }
}

// The writer codes a pixel that repeats the one to its left or above as a run: runs of every
// length (across the longest a run can code and the lengths left over), whole rows that
// repeat the row above (over the bands' seams too), lone columns and rows, and bytes so
// unevenly common that their codes would grow past the longest deflate allows. Each comes
// back to the last bit, read by libpng.
TEST(ImageCodec, PngsOfEveryShapeRoundTripExactly) {
  struct Case {
    const char* name;
    int w, h;
    uint8_t (*byteAt)(int x, int y, int k);
  } const cases[] = {
      {"one flat colour", 1280, 720, [](int, int, int k) { return uint8_t(40 * k); }},
      {"runs of 1 to 80 pixels", 700, 40,
       [](int x, int y, int k) {
         int run = 0, start = 0;
         while (start + run + 1 + y % 3 <= x) start += ++run + y % 3;  // runs grow along a row
         return uint8_t((start * 7 + k) & 0xFF);
       }},
      {"rows repeating the one above", 97, 300,
       [](int x, int, int k) { return uint8_t((x * 31 + k * 5) & 0xFF); }},
      {"one pixel wide", 1, 200, [](int, int y, int k) { return uint8_t(y / 7 + k); }},
      {"one pixel high", 900, 1, [](int x, int, int k) { return uint8_t(x / 9 + k); }},
      {"one pixel", 1, 1, [](int, int, int k) { return uint8_t(200 + k); }},
      {"bytes as common as Fibonacci numbers", 256, 256,
       [](int x, int y, int k) {
         // Byte b is about twice as common as b + 1: a plain Huffman code would need 25 bits.
         uint32_t n = static_cast<uint32_t>((y * 256 + x) * 4 + k) * 2654435761u;
         uint8_t b = 0;
         while ((n & 1) && b < 30) n >>= 1, ++b;
         return b;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    render::RgbaImage img{c.w, c.h, std::vector<uint8_t>(static_cast<size_t>(c.w) * c.h * 4)};
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        for (int k = 0; k < 4; ++k)
          img.pixels[(static_cast<size_t>(y) * c.w + x) * 4 + k] = c.byteAt(x, y, k);
    const auto png = render::EncodePng(img);
    const auto back = render::Decode(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, c.w);
    EXPECT_EQ(back->height, c.h);
    EXPECT_TRUE(back->pixels == img.pixels);
  }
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

uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i, value >>= 8)
    bytes[at + static_cast<size_t>(i)] = value & 0xFF;
}

// A real PNG whose header claims another size, with the header's checksum made right again so
// the decoder would believe it and allocate the whole claimed picture.
std::vector<uint8_t> PngClaiming(int w, int h) {
  auto png = render::EncodePng(Quadrants(8, 8));
  PutBigEndian(png, 16, static_cast<uint32_t>(w), 4);
  PutBigEndian(png, 20, static_cast<uint32_t>(h), 4);
  PutBigEndian(png, 29, Crc32(png.data() + 12, 17), 4);  // over "IHDR" and its 13 bytes
  return png;
}

// A real JPEG whose start-of-frame claims another size.
std::vector<uint8_t> JpegClaiming(int w, int h) {
  auto jpeg = render::EncodeJpeg(Quadrants(8, 8));
  for (size_t i = 2; i + 9 <= jpeg.size();) {
    if (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2) {
      PutBigEndian(jpeg, i + 5, static_cast<uint32_t>(h), 2);
      PutBigEndian(jpeg, i + 7, static_cast<uint32_t>(w), 2);
      return jpeg;
    }
    i += 2 + (static_cast<size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3]);
  }
  ADD_FAILURE() << "no start-of-frame in the encoded JPEG";
  return jpeg;
}

// A hostile download: a few bytes that claim a huge picture are refused from the header, before
// any decoder allocates it, and only PNG and JPEG reach a decoder at all.
TEST(ImageCodec, HostileHeadersAreRefusedBeforeDecoding) {
  const std::string svgText =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="red"/></svg>)";
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* logged;
  };
  const Row rows[] = {
      {"PNG over the cap", PngClaiming(render::kMaxDecodedSide + 1, 2), "says it is 8193x2"},
      {"PNG of no rows", PngClaiming(8, 0), "says it is 8x0"},
      {"PNG of 2^31 columns", PngClaiming(INT32_MAX, 1), "says it is 2147483647x1"},
      {"JPEG over the cap", JpegClaiming(3, render::kMaxDecodedSide + 1), "says it is 3x8193"},
      {"JPEG cut before its frame", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10},
       "not a PNG or JPEG"},
      {"SVG", std::vector<uint8_t>(svgText.begin(), svgText.end()), "not a PNG or JPEG"},
  };
  for (const Row& row : rows) {
    game_log::LogCapture log;
    EXPECT_FALSE(render::Decode(row.bytes)) << row.what;
    EXPECT_TRUE(log.Contains(row.logged)) << row.what;
  }
  // The same pictures with their true sizes still decode: the header is read right.
  EXPECT_TRUE(render::Decode(PngClaiming(8, 8)));
  EXPECT_TRUE(render::Decode(JpegClaiming(8, 8)));
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  const size_t at = png.size();
  png.resize(at + 12 + data.size());
  PutBigEndian(png, at, static_cast<uint32_t>(data.size()), 4);
  std::memcpy(png.data() + at + 4, type, 4);
  std::copy(data.begin(), data.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
  PutBigEndian(png, at + 8 + data.size(), Crc32(png.data() + at + 4, 4 + data.size()), 4);
}

// A 2x2 RGBA PNG whose rows carry `filter` (0-4 are the filters there are), its data in one
// stored (uncompressed) deflate block so nothing but the filter byte is wrong.
std::vector<uint8_t> PngWithRowFilter(uint8_t filter) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < 2; ++y) {
    raw.push_back(filter);
    for (int i = 0; i < 8; ++i) raw.push_back(static_cast<uint8_t>(40 * i + y));
  }
  uint32_t a = 1, b = 0;
  for (const uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  const auto length = static_cast<uint16_t>(raw.size());
  std::vector<uint8_t> zlib{0x78,
                            0x01,
                            0x01,
                            static_cast<uint8_t>(length & 0xFF),
                            static_cast<uint8_t>(length >> 8),
                            static_cast<uint8_t>(~length & 0xFF),
                            static_cast<uint8_t>((~length >> 8) & 0xFF)};
  zlib.insert(zlib.end(), raw.begin(), raw.end());
  for (const uint32_t v : {b >> 8, b, a >> 8, a}) zlib.push_back(static_cast<uint8_t>(v & 0xFF));
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", {0, 0, 0, 2, 0, 0, 0, 2, 8, 6, 0, 0, 0});
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", {});
  return png;
}

// A broken PNG from a download is one line in the game's log, and the decoder writes nothing of
// its own to standard error (one unstamped line per attempt broke the log's one line an entry).
TEST(ImageCodec, ABrokenPngIsOneLogLineAndNothingOnStandardError) {
  std::vector<uint8_t> badChecksum = PngWithRowFilter(0);
  badChecksum[badChecksum.size() - 20] ^= 0x5A;  // a byte of the pixel stream's own checksum
  std::vector<uint8_t> cutShort = render::EncodePng(Quadrants(32, 32));
  cutShort.resize(cutShort.size() - 30);
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Row rows[] = {
      {"a row filter that does not exist", PngWithRowFilter(9), "bad adaptive filter value"},
      {"data that fails its checksum", badChecksum, "incorrect data check"},
      {"a download cut short", cutShort, "not a picture we can read"},
  };
  ASSERT_TRUE(render::Decode(PngWithRowFilter(0)))
      << "the hand-made picture is sound with a real filter";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    game_log::LogCapture log;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(render::Decode(row.bytes));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("libpng"), std::string::npos) << printed;
    EXPECT_EQ(log.Count("image codec"), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains(row.reason)) << ::testing::PrintToString(log.Texts());
  }
}

}  // namespace
