#include "platform/render/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace render {
namespace {

// What the reader works with. libpng leaves a failing step by longjmp, so each step runs in a
// function of its own that holds no object of ours: what outlives the jump lives here.
struct PngSource {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  std::string error;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0, height = 0;
  std::vector<png_bytep> rows;
};

void OnError(png_structp png, png_const_charp message) {
  static_cast<PngSource*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}
// A warning (a bad ancillary chunk, a gamma libpng corrects) does not stop the picture.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep into, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->bytes.size() - source->at) png_error(png, "the picture ends before its data does");
  std::memcpy(into, source->bytes.data() + source->at, count);
  source->at += count;
}

// The header, and the transforms to 8-bit RGBA (the same as SDL_image's loader).
bool ReadInfo(PngSource& s) {
  if (setjmp(png_jmpbuf(s.png))) return false;
  png_set_read_fn(s.png, &s, ReadBytes);
  png_read_info(s.png, s.info);
  const int colour = png_get_color_type(s.png, s.info);
  png_set_strip_16(s.png);
  png_set_packing(s.png);
  png_set_expand(s.png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s.png);
  png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
  png_set_interlace_handling(s.png);
  png_read_update_info(s.png, s.info);
  s.width = png_get_image_width(s.png, s.info);
  s.height = png_get_image_height(s.png, s.info);
  if (png_get_rowbytes(s.png, s.info) != static_cast<size_t>(s.width) * 4) png_error(s.png, "unexpected row layout");
  return true;
}

bool ReadRows(PngSource& s) {
  if (setjmp(png_jmpbuf(s.png))) return false;
  png_read_image(s.png, s.rows.data());
  png_read_end(s.png, nullptr);
  return true;
}

}  // namespace

bool ReadPng(std::span<const uint8_t> bytes, RgbaImage& out, std::string& error) {
  PngSource s;
  s.bytes = bytes;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, OnError, OnWarning);
  if (s.png != nullptr) s.info = png_create_info_struct(s.png);
  bool ok = s.info != nullptr && ReadInfo(s);
  if (ok) {
    out.width = static_cast<int>(s.width);
    out.height = static_cast<int>(s.height);
    out.pixels.assign(static_cast<size_t>(s.width) * s.height * 4, 0);
    s.rows.resize(s.height);
    for (png_uint_32 y = 0; y < s.height; ++y) s.rows[y] = out.pixels.data() + static_cast<size_t>(y) * s.width * 4;
    ok = ReadRows(s);
  }
  png_destroy_read_struct(&s.png, &s.info, nullptr);
  if (ok) return true;
  error = s.error.empty() ? "libpng could not start" : s.error;
  out = RgbaImage{};
  return false;
}

}  // namespace render
