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

// What the reader works with; kept out of ReadPng's frame, which libpng may leave by longjmp.
struct PngJob {
  const PictureTarget* target;
  std::string error;
  std::vector<png_bytep> rows;
};

void OnPngError(png_structp png, png_const_charp message) {
  static_cast<PngJob*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

void PointRows(PngJob& job) {
  const PictureTarget& t = *job.target;
  job.rows.resize(static_cast<size_t>(t.height));
  for (int y = 0; y < t.height; ++y)
    job.rows[static_cast<size_t>(y)] = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
}

// The same transforms as SDL_image's loader (palette and transparency expanded to RGBA, 16
// bits cut to 8, no gamma), so a sprite looks the same whichever of the two decoded it; in the
// window's byte order, which the software renderer blends a third faster than SDL_image's.
bool ReadPng(FILE* file, PngJob& job) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  if (png_get_image_width(png, info) != static_cast<png_uint_32>(job.target->width) ||
      png_get_image_height(png, info) != static_cast<png_uint_32>(job.target->height))
    png_error(png, "the picture is not the size its header said when it was listed");
  const int colour = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(job.target->width) * 4)
    png_error(png, "unexpected row layout");
  PointRows(job);
  png_read_image(png, job.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool Opaque(const PictureTarget& t) {
  for (int y = 0; y < t.height; ++y) {
    const uint8_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
    for (int x = 0; x < t.width; ++x)
      if (row[x * 4 + 3] != 0xFF) return false;
  }
  return true;
}

}  // namespace

Decoded DecodeInto(const std::filesystem::path& file, const PictureTarget& target) {
  if (!target.pixels || target.width <= 0 || target.height <= 0 || target.width > kMaxDecodedSide ||
      target.height > kMaxDecodedSide || target.pitch < target.width * 4)
    return {"no room for the picture"};
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return {std::string("cannot open the file (") + std::strerror(errno) + ")"};
  PngJob job{&target, {}, {}};
  const bool ok = ReadPng(f, job);
  std::fclose(f);
  if (!ok) return {job.error.empty() ? "libpng could not start" : job.error};
  return {{}, Opaque(target)};
}

std::vector<Decoded> DecodePictures(const std::vector<std::filesystem::path>& files,
                                    const std::vector<PictureTarget>& targets, int threads) {
  std::vector<Decoded> out(files.size());
  if (targets.size() != files.size()) {
    out.assign(files.size(), Decoded{"no target for the picture"});
    return out;
  }
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < files.size();)
      out[i] = DecodeInto(files[i], targets[i]);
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
