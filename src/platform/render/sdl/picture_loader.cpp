#include "platform/render/sdl/picture_loader.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/render/image_codec.h"

namespace render::sdl {
namespace {

// Where the reader puts the picture; kept out of ReadPng's frame, which libpng may leave by
// longjmp.
struct PngSink {
  DecodedPicture* out;
  std::vector<png_bytep> rows;
  void Allocate(int width, int height) {
    out->width = width;
    out->height = height;
    out->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    rows.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
      rows[static_cast<size_t>(y)] = out->pixels.data() + static_cast<size_t>(y) * width * 4;
  }
};

void OnPngError(png_structp png, png_const_charp message) {
  static_cast<PngSink*>(png_get_error_ptr(png))->out->error = message;
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// The same transforms as SDL_image's loader (palette and transparency expanded to RGBA, 16
// bits cut to 8, no gamma), in the same byte order, so a sprite looks the same whichever of
// the two decoded it.
bool ReadPng(FILE* file, PngSink& sink) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > static_cast<png_uint_32>(kMaxDecodedSide) ||
      height > static_cast<png_uint_32>(kMaxDecodedSide))
    png_error(png, "the picture is larger than any the game draws");
  const int colour = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
    png_error(png, "unexpected row layout");
  sink.Allocate(static_cast<int>(width), static_cast<int>(height));
  png_read_image(png, sink.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

DecodedPicture Decode(const std::filesystem::path& path) {
  DecodedPicture out;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    out.error = std::string("cannot open the file (") + std::strerror(errno) + ")";
    return out;
  }
  PngSink sink{&out, {}};
  const bool ok = ReadPng(file, sink);
  std::fclose(file);
  if (!ok) {
    if (out.error.empty()) out.error = "libpng could not start";
    out.pixels.clear();
  }
  return out;
}

}  // namespace

std::vector<DecodedPicture> DecodePictures(const std::vector<std::filesystem::path>& files,
                                           int threads) {
  std::vector<DecodedPicture> out(files.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < files.size();) out[i] = Decode(files[i]);
  };
  const int helpers = std::clamp(static_cast<int>(files.size()), 1, std::max(threads, 1)) - 1;
  std::vector<std::thread> pool;
  pool.reserve(static_cast<size_t>(helpers));
  for (int t = 0; t < helpers; ++t) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running (and this one) do the rest
    }
  }
  work();
  for (std::thread& t : pool) t.join();
  return out;
}

}  // namespace render::sdl
