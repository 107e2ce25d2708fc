// Sprites decoded straight into their textures come out as libpng decodes the same file, for
// every kind of PNG, every row filter, at their own size and resized, and a damaged file is
// refused the way libpng refuses it.
#include <png.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/render/png_reader.h"
#include "platform/render/rgba_image.h"
#include "platform/render/sdl/picture_loader.h"

namespace {

namespace fs = std::filesystem;
using render::sdl::PictureTarget;

// One row of the test table. The name becomes both the gtest case name and part of the temporary
// file's name, so it must be unique and hold only letters, digits and underscores.
struct DecodeCase {
  const char* name;
  int colourType;      // PNG_COLOR_TYPE_...
  int filters;         // PNG_FILTER_... the writer may choose from
  // Must be 1 to 256 for palette pictures, where it is also the divisor that keeps pixel indices
  // in range; other colour types leave both counts at 0.
  int paletteEntries;  // palette pictures: entries, and how many carry an alpha
  int alphaEntries;
  bool interlaced;
  int width, height;
};

// Random pixels, with runs and repeats so every filter gets picked somewhere.
std::vector<uint8_t> PixelsForDecodeCase(const DecodeCase& c, size_t bytes, std::mt19937& random) {
  std::vector<uint8_t> data(bytes);
  for (size_t i = 0; i < bytes; ++i) {
    // The i > 8 guard keeps i - 4 inside the buffer. Four bytes back is the same channel of the
    // previous pixel in RGBA, which gives the filters matches to find.
    const bool repeat = i > 8 && random() % 3 == 0;
    data[i] = repeat ? data[i - 4] : static_cast<uint8_t>(random());
    // Palette pixels are indices, so each is brought below the entry count: with 5 entries a byte
    // of 13 becomes 3. A repeated byte is already in range and stays as it is.
    if (c.colourType == PNG_COLOR_TYPE_PALETTE)
      data[i] = static_cast<uint8_t>(data[i] % c.paletteEntries);
  }
  return data;
}

// Builds the PNG in memory. Palette, alphas and pixels all draw from one generator in that order,
// so the same case and seed give the same picture, and adding a draw earlier changes everything
// after it.
std::vector<uint8_t> WritePngOfDecodeCase(const DecodeCase& c, unsigned seed) {
  std::mt19937 random(seed);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> out;
  // libpng hands over the file in pieces, and each is appended to `out` through the io pointer, so
  // `out` has to stay in place until png_write_end is done.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* into = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        into->insert(into->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(c.width), static_cast<png_uint_32>(c.height),
               8, c.colourType, c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // At least one element is kept even for cases without a palette, whose vectors are then not
  // used.
  std::vector<png_color> palette(static_cast<size_t>(std::max(c.paletteEntries, 1)));
  std::vector<png_byte> alphas(static_cast<size_t>(std::max(c.alphaEntries, 1)));
  if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
    for (png_color& p : palette)
      p = {static_cast<png_byte>(random()), static_cast<png_byte>(random()),
           static_cast<png_byte>(random())};
    png_set_PLTE(png, info, palette.data(), c.paletteEntries);
    for (png_byte& a : alphas) a = static_cast<png_byte>(random());
    // With no alphas the tRNS chunk is left out and the whole palette is opaque. With fewer alphas
    // than entries the rest are opaque: 256 entries and 17 alphas leave 239 opaque.
    if (c.alphaEntries > 0) png_set_tRNS(png, info, alphas.data(), c.alphaEntries, nullptr);
  }
  png_set_filter(png, PNG_FILTER_TYPE_BASE, c.filters);
  png_write_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<uint8_t> pixels = PixelsForDecodeCase(c, rowBytes * c.height, random);
  std::vector<png_bytep> rows;
  // These pointers reach into `pixels`, which must not be resized before png_write_image returns.
  // That call takes the whole picture and makes the Adam7 passes itself when the case is
  // interlaced.
  for (int y = 0; y < c.height; ++y) rows.push_back(pixels.data() + y * rowBytes);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// libpng's own picture of the file, in the textures' B, G, R, A order.
std::vector<uint8_t> LibpngBgra(const std::vector<uint8_t>& file, std::string& error) {
  // An empty result means libpng refused the file; both tests rely on that, with the reason left
  // in `error`.
  render::RgbaImage image;
  if (!render::ReadPng(file, image, error)) return {};
  for (size_t i = 0; i < image.pixels.size(); i += 4) std::swap(image.pixels[i], image.pixels[i + 2]);
  return image.pixels;
}

class PictureDecodeTest : public ::testing::TestWithParam<DecodeCase> {
 protected:
  // The process id keeps test processes running side by side off each other's files. Saving twice
  // in one test overwrites the same path, and the temporary stream closes at the end of its
  // statement, so the bytes are written out before a decoder opens the file.
  fs::path Save(const std::vector<uint8_t>& bytes) {
    const fs::path file = fs::temp_directory_path() /
                          ("picture_decode_" + std::to_string(::getpid()) + "_" +
                           GetParam().name + ".png");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    files_.push_back(file);
    return file;
  }
  void TearDown() override {
    // A path saved several times is listed several times; fs::remove just returns false once the
    // file is gone.
    for (const fs::path& f : files_) fs::remove(f);
  }
  std::vector<fs::path> files_;
};

TEST_P(PictureDecodeTest, DecodesAsLibpngDoesAtItsOwnSizeAndResized) {
  const DecodeCase& c = GetParam();
  const std::vector<uint8_t> file = WritePngOfDecodeCase(c, 7);
  std::string why;
  std::vector<uint8_t> expected = LibpngBgra(file, why);
  ASSERT_FALSE(expected.empty()) << why;
  const fs::path path = Save(file);

  // Filled with 0xCD so that a pixel the decoder leaves unwritten is unlikely to pass for a
  // decoded one.
  std::vector<uint8_t> own(expected.size(), 0xCD);
  const render::sdl::Decoded d =
      render::sdl::DecodeInto(path, {own.data(), c.width * 4, c.width, c.height});
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(own, expected);

  // Shown at two thirds: the rows resized as they are read, as libpng's picture resized whole.
  const int w = std::max(1, c.width * 2 / 3), h = std::max(1, c.height * 2 / 3);
  // A 37 x 23 picture is asked for at 24 x 15, and the one-pixel case stays at 1 x 1 instead of
  // falling to 0. The match must be exact, with no rounding allowance.
  std::vector<uint8_t> wanted(static_cast<size_t>(w) * h * 4), got(wanted.size(), 0xCD);
  render::sdl::ResizePicture({expected.data(), c.width * 4, c.width, c.height},
                             {wanted.data(), w * 4, w, h});
  ASSERT_EQ(render::sdl::DecodeInto(path, {got.data(), w * 4, w, h, c.width, c.height}).error, "");
  EXPECT_EQ(got, wanted);
}

// A file damaged after it was written: refused (or read) the same as libpng does, never taken
// for a picture libpng would not make of it.
TEST_P(PictureDecodeTest, DamagedFileIsTreatedAsLibpngTreatsIt) {
  const DecodeCase& c = GetParam();
  const std::vector<uint8_t> good = WritePngOfDecodeCase(c, 11);
  struct Damage {
    const char* what;
    size_t at;  // byte flipped (from the end when past the size), or 0: cut in half
  };
  // Offset 29 skips the 8-byte signature, the 8 bytes of IHDR length and type and its 13 bytes of
  // data, landing on the first checksum byte.
  for (const Damage& damage : {Damage{"a byte of the pixel data", good.size() / 2},
                               Damage{"a byte of the header's checksum", 8 + 8 + 13},
                               Damage{"the file cut in half", 0}}) {
    SCOPED_TRACE(damage.what);
    std::vector<uint8_t> file = good;
    // Offset 0 is the marker for cutting, so it cannot also mean flipping the first byte. XOR with
    // a nonzero value changes the byte whatever it was.
    if (damage.at == 0)
      file.resize(file.size() / 2);
    else
      file[damage.at] ^= 0x5A;
    std::string why;
    const std::vector<uint8_t> expected = LibpngBgra(file, why);
    std::vector<uint8_t> own(static_cast<size_t>(c.width) * c.height * 4, 0);
    const render::sdl::Decoded d =
        render::sdl::DecodeInto(Save(file), {own.data(), c.width * 4, c.width, c.height});
    // Only acceptance or refusal has to agree; the wording of the two errors may differ and is
    // printed to help with a failure. Pixels are compared only when both accept.
    EXPECT_EQ(d.error.empty(), !expected.empty()) << d.error << " / " << why;
    if (d.error.empty() && !expected.empty()) {
      EXPECT_EQ(own, expected);
    }
  }
}

// Single-filter rows force that filter on the writer, while PNG_ALL_FILTERS lets it choose row by
// row.
const DecodeCase kDecodeCases[] = {
    {"rgba_no_filter", PNG_COLOR_TYPE_RGBA, PNG_FILTER_NONE, 0, 0, false, 37, 23},
    {"rgba_sub", PNG_COLOR_TYPE_RGBA, PNG_FILTER_SUB, 0, 0, false, 37, 23},
    {"rgba_up", PNG_COLOR_TYPE_RGBA, PNG_FILTER_UP, 0, 0, false, 37, 23},
    {"rgba_average", PNG_COLOR_TYPE_RGBA, PNG_FILTER_AVG, 0, 0, false, 37, 23},
    {"rgba_paeth", PNG_COLOR_TYPE_RGBA, PNG_FILTER_PAETH, 0, 0, false, 37, 23},
    {"rgba_any_filter", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, 0, 0, false, 301, 97},
    {"palette_opaque", PNG_COLOR_TYPE_PALETTE, PNG_ALL_FILTERS, 200, 0, false, 61, 40},
    {"palette_some_alpha", PNG_COLOR_TYPE_PALETTE, PNG_ALL_FILTERS, 256, 17, false, 129, 65},
    {"palette_paeth", PNG_COLOR_TYPE_PALETTE, PNG_FILTER_PAETH, 5, 5, false, 33, 9},
    {"rgb", PNG_COLOR_TYPE_RGB, PNG_ALL_FILTERS, 0, 0, false, 45, 31},
    {"grey_alpha", PNG_COLOR_TYPE_GRAY_ALPHA, PNG_ALL_FILTERS, 0, 0, false, 45, 31},
    {"rgba_interlaced", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, 0, 0, true, 45, 31},
    {"one_pixel", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, 0, 0, false, 1, 1},
};

// Each of the 13 rows runs through both tests, 26 in all, and a new row is picked up without
// further changes.
INSTANTIATE_TEST_SUITE_P(Kinds, PictureDecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
