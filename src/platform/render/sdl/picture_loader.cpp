#include "platform/render/sdl/picture_loader.h"

#include <png.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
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
  // The zlib checksum costs a tenth of the decoding and adds nothing: each chunk's own CRC,
  // still checked, already catches a damaged file.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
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

// Pages for pictures decoded whole before they are resized, one thread's, kept for the
// pictures it decodes next and handed back to the system when it is done: from the heap, the
// decoding threads' freed megabytes would stay the process's for good.
class ScratchPages {
 public:
  ScratchPages() = default;
  ~ScratchPages() { Free(); }
  ScratchPages(const ScratchPages&) = delete;
  ScratchPages& operator=(const ScratchPages&) = delete;
  /// At least `bytes` of pages; nullptr when the system has none.
  [[nodiscard]] uint8_t* Get(size_t bytes) {
    if (bytes <= bytes_) return data_;
    Free();
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    data_ = static_cast<uint8_t*>(p);
    bytes_ = bytes;
    return data_;
  }

 private:
  void Free() {
    if (data_) munmap(data_, bytes_);
    data_ = nullptr;
    bytes_ = 0;
  }
  uint8_t* data_ = nullptr;
  size_t bytes_ = 0;
};

// The source pixels that make each target pixel of a row or column, with the share of each
// (the shares of one target pixel sum to one): those it covers when shrinking, the two nearest
// its centre when growing.
struct Coverage {
  std::vector<int> first;      // per target pixel: its first source pixel
  std::vector<int> count;      // and how many
  std::vector<float> weights;  // every target pixel's shares, one after another
};

Coverage CoverageOf(int from, int to) {
  Coverage c;
  c.first.resize(static_cast<size_t>(to));
  c.count.resize(static_cast<size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    if (to > from) {
      const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, from - 1.0);
      const int first = std::min(static_cast<int>(at), from - 1);
      const double next = at - first;
      c.first[static_cast<size_t>(i)] = first;
      c.count[static_cast<size_t>(i)] = first + 1 < from ? 2 : 1;
      c.weights.push_back(static_cast<float>(first + 1 < from ? 1.0 - next : 1.0));
      if (first + 1 < from) c.weights.push_back(static_cast<float>(next));
      continue;
    }
    const double start = i * step, end = std::min<double>(from, (i + 1) * step);
    const int first = static_cast<int>(std::floor(start));
    const int last = std::min(from, static_cast<int>(std::ceil(end)));
    c.first[static_cast<size_t>(i)] = first;
    c.count[static_cast<size_t>(i)] = last - first;
    for (int s = first; s < last; ++s)
      c.weights.push_back(static_cast<float>(
          (std::min<double>(end, s + 1) - std::max<double>(start, s)) / step));
  }
  return c;
}

// Whether every pixel is opaque, and where the pixels that show lie.
void Examine(const PictureTarget& t, Decoded& out) {
  bool opaque = true;
  int x0 = t.width, y0 = t.height, x1 = -1, y1 = -1;
  for (int y = 0; y < t.height; ++y) {
    const uint8_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
    int first = -1, last = -1;
    for (int x = 0; x < t.width; ++x) {
      const uint8_t a = row[x * 4 + 3];
      if (a != 0xFF) opaque = false;
      if (a != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  out.opaque = opaque;
  if (x1 < 0) return;
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(t.width - 1, x1 + 1);
  y1 = std::min(t.height - 1, y1 + 1);
  out.visibleX = x0;
  out.visibleY = y0;
  out.visibleW = x1 - x0 + 1;
  out.visibleH = y1 - y0 + 1;
}

}  // namespace

void ResizePicture(const PictureTarget& from, const PictureTarget& to) {
  const Coverage across = CoverageOf(from.width, to.width);
  const Coverage down = CoverageOf(from.height, to.height);
  // Each source row is resized across once, its colour premultiplied by alpha (so a
  // see-through pixel's colour lends nothing to its neighbours: no dark seams along soft
  // edges), and kept while the target rows that blend it are made.
  const size_t rowFloats = static_cast<size_t>(to.width) * 4;
  const int ring = *std::max_element(down.count.begin(), down.count.end()) + 1;
  std::vector<float> rows(static_cast<size_t>(ring) * rowFloats);
  std::vector<int> rowHeld(static_cast<size_t>(ring), -1);
  std::vector<char> rowClear(static_cast<size_t>(ring), 0);  // nothing shows in it
  // The row `y` resized across; nullptr when nothing of it shows.
  const auto resizedRow = [&](int y) -> const float* {
    float* out = &rows[static_cast<size_t>(y % ring) * rowFloats];
    int& held = rowHeld[static_cast<size_t>(y % ring)];
    char& clear = rowClear[static_cast<size_t>(y % ring)];
    if (held == y) return clear ? nullptr : out;
    held = y;
    float shows = 0;
    const uint8_t* row = from.pixels + static_cast<ptrdiff_t>(y) * from.pitch;
    const float* w = across.weights.data();
    for (int x = 0; x < to.width; ++x, out += 4) {
      float b = 0, g = 0, r = 0, a = 0;
      const uint8_t* p = row + across.first[static_cast<size_t>(x)] * 4;
      for (int i = across.count[static_cast<size_t>(x)]; i > 0; --i, p += 4, ++w) {
        if (p[3] == 0) continue;  // most of a dress-up layer
        const float wa = *w * static_cast<float>(p[3]);
        b += wa * static_cast<float>(p[0]);
        g += wa * static_cast<float>(p[1]);
        r += wa * static_cast<float>(p[2]);
        a += wa;
      }
      out[0] = b;
      out[1] = g;
      out[2] = r;
      out[3] = a;
      shows += a;
    }
    clear = shows == 0;
    return clear ? nullptr : &rows[static_cast<size_t>(y % ring) * rowFloats];
  };
  std::vector<float> sum(rowFloats);
  const float* w = down.weights.data();
  for (int y = 0; y < to.height; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    const int first = down.first[static_cast<size_t>(y)];
    for (int i = 0; i < down.count[static_cast<size_t>(y)]; ++i, ++w) {
      const float* row = resizedRow(first + i);
      if (!row) continue;
      const float share = *w;
      for (size_t k = 0; k < rowFloats; ++k) sum[k] += share * row[k];
    }
    uint8_t* out = to.pixels + static_cast<ptrdiff_t>(y) * to.pitch;
    for (int x = 0; x < to.width; ++x) {
      const float* c = &sum[static_cast<size_t>(x) * 4];
      uint8_t* p = out + x * 4;
      const float alpha = c[3];
      const float unpremultiply = alpha > 0 ? 1.0f / alpha : 0.0f;
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<uint8_t>(std::clamp(c[k] * unpremultiply + 0.5f, 0.0f, 255.0f));
      p[3] = static_cast<uint8_t>(std::clamp(alpha + 0.5f, 0.0f, 255.0f));
    }
  }
}

namespace {

Decoded DecodeWith(const std::filesystem::path& file, const PictureTarget& target,
                   ScratchPages& scratch) {
  const int width = target.pictureWidth > 0 ? target.pictureWidth : target.width;
  const int height = target.pictureHeight > 0 ? target.pictureHeight : target.height;
  if (!target.pixels || target.width <= 0 || target.height <= 0 || width > kMaxDecodedSide ||
      height > kMaxDecodedSide || target.width > 2 * width || target.height > 2 * height ||
      target.pitch < target.width * 4)
    return {"no room for the picture"};
  // A picture shown at another size than its own is decoded whole beside the target first.
  const bool resized = width != target.width || height != target.height;
  PictureTarget decodeTo = target;
  if (resized) {
    uint8_t* whole = scratch.Get(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!whole) return {"no memory to decode the picture in"};
    decodeTo = {whole, width * 4, width, height};
  }
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return {std::string("cannot open the file (") + std::strerror(errno) + ")"};
  PngJob job{&decodeTo, {}, {}};
  const bool ok = ReadPng(f, job);
  std::fclose(f);
  if (!ok) return {job.error.empty() ? "libpng could not start" : job.error};
  if (resized) ResizePicture(decodeTo, target);
  Decoded decoded;
  Examine(target, decoded);
  return decoded;
}

}  // namespace

Decoded DecodeInto(const std::filesystem::path& file, const PictureTarget& target) {
  ScratchPages scratch;
  return DecodeWith(file, target, scratch);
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
    ScratchPages scratch;
    for (size_t i; (i = next.fetch_add(1)) < files.size();)
      out[i] = DecodeWith(files[i], targets[i], scratch);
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
