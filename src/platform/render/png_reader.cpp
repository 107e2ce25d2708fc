#include "platform/render/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace render {
namespace {

// What the reader works with; kept out of ReadPng's frame, which libpng may leave by longjmp.
struct PngSource {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  std::string error;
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

}  // namespace

bool ReadPng(std::span<const uint8_t> bytes, RgbaImage& out, std::string& error) {
  PngSource source{bytes, 0, {}, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
  if (png == nullptr) {
    error = "libpng could not start";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = source.error.empty() ? "libpng could not start" : source.error;
    out = RgbaImage{};
    return false;
  }
  png_set_read_fn(png, &source, ReadBytes);
  png_read_info(png, info);
  const int colour = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.resize(static_cast<size_t>(width) * height * 4);
  source.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) source.rows[y] = out.pixels.data() + static_cast<size_t>(y) * width * 4;
  png_read_image(png, source.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace render
