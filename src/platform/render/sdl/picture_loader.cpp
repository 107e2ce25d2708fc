#include "platform/render/sdl/picture_loader.h"

#include <png.h>
#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/render/image_codec.h"

#if GAME_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace render::sdl {
namespace {

// Pages for interlaced pictures decoded whole before they are resized, one thread's, kept for the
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

// The source pixels that make each target pixel of a row or column, with the share of each:
// those it covers when shrinking, the two nearest its centre when growing. Every target pixel
// has the same number of taps (shares of 0 pad the short ones, at a pixel that exists), so the
// loops that use them run a fixed count; the shares of one target pixel sum to exactly
// kWhole.
constexpr int kShareBits = 14;
constexpr uint32_t kWhole = uint32_t{1} << kShareBits;

struct Coverage {
  int taps = 1;
  std::vector<int> first;         // per target pixel: its first source pixel
  std::vector<uint32_t> weights;  // `taps` shares per target pixel, one after another
  std::vector<float> shares;      // the same over kWhole, as the sums use them
};

Coverage CoverageOf(int from, int to) {
  std::vector<int> first(static_cast<size_t>(to)), count(static_cast<size_t>(to));
  std::vector<double> shares;
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const auto at = static_cast<size_t>(i);
    if (to > from) {
      const double centre = std::clamp((i + 0.5) * step - 0.5, 0.0, from - 1.0);
      const int left = std::min(static_cast<int>(centre), from - 1);
      const double next = centre - left;
      first[at] = left;
      count[at] = left + 1 < from ? 2 : 1;
      shares.push_back(left + 1 < from ? 1.0 - next : 1.0);
      if (left + 1 < from) shares.push_back(next);
      continue;
    }
    const double start = i * step, end = std::min<double>(from, (i + 1) * step);
    const int left = static_cast<int>(std::floor(start));
    const int last = std::min(from, static_cast<int>(std::ceil(end)));
    first[at] = left;
    count[at] = last - left;
    for (int s = left; s < last; ++s)
      shares.push_back((std::min<double>(end, s + 1) - std::max<double>(start, s)) / step);
  }
  Coverage c;
  c.taps = *std::max_element(count.begin(), count.end());
  c.first.resize(static_cast<size_t>(to));
  c.weights.assign(static_cast<size_t>(to) * static_cast<size_t>(c.taps), 0);
  const double* share = shares.data();
  for (int i = 0; i < to; ++i) {
    const auto at = static_cast<size_t>(i);
    // Moved left where the taps would run past the last pixel; the shares move with them.
    const int left = std::min(first[at], from - c.taps);
    const int shift = first[at] - std::max(left, 0);
    c.first[at] = std::max(left, 0);
    uint32_t* w = &c.weights[at * static_cast<size_t>(c.taps)];
    uint32_t sum = 0;
    int largest = shift;
    for (int k = 0; k < count[at]; ++k, ++share) {
      w[shift + k] = static_cast<uint32_t>(std::lround(*share * kWhole));
      sum += w[shift + k];
      if (w[shift + k] > w[largest]) largest = shift + k;
    }
    w[largest] += kWhole - sum;  // what rounding took or gave goes to the largest share
  }
  c.shares.reserve(c.weights.size());
  for (const uint32_t w : c.weights) c.shares.push_back(static_cast<float>(w) / kWhole);
  return c;
}

// Resizes the rows of a picture as they come, top to bottom, into a target. Colour is
// premultiplied by alpha (so a see-through pixel's colour lends nothing to its neighbours: no
// dark seams along soft edges): each channel of a source pixel is its colour times its alpha
// (alpha times 255 for alpha), a whole number up to 65025; a row resized across keeps that
// scale, and a target pixel sums its rows' shares of it. The sums are in floats, four channels
// at once, which every x86-64 and WebAssembly processor multiplies side by side (32-bit whole
// numbers it multiplies one by one without SSE4.1).
class RowResizer {
 public:
  RowResizer(int fromWidth, int fromHeight, const PictureTarget& to)
      : to_(to),
        across_(CoverageOf(fromWidth, to.width)),
        down_(CoverageOf(fromHeight, to.height)),
        ring_(down_.taps + 1),
        premultiplied_(static_cast<size_t>(fromWidth) * 4),
        rows_(static_cast<size_t>(ring_) * static_cast<size_t>(to.width) * 4),
        kind_(static_cast<size_t>(ring_), kClear),
        sum_(static_cast<size_t>(to.width) * 4) {}

  /// The next source row (B, G, R, A bytes).
  void Push(const uint8_t* row) {
    const int y = received_++;
    const auto slot = static_cast<size_t>(y % ring_);
    kind_[slot] = Across(row, &rows_[slot * RowValues()]);
    // Every target row whose last source row this is can be made now.
    while (made_ < to_.height && down_.first[static_cast<size_t>(made_)] + down_.taps <= received_)
      Down(made_++);
  }

 private:
  [[nodiscard]] size_t RowValues() const { return static_cast<size_t>(to_.width) * 4; }

  // What a row holds: nothing that shows, only opaque pixels, or both kinds.
  enum RowKind : char { kClear, kOpaque, kMixed };

  // `row` resized across into `out`.
  RowKind Across(const uint8_t* row, float* out) {
    uint32_t shows = 0, opaque = 0xFF;
    float* pm = premultiplied_.data();
    const size_t pixels = premultiplied_.size() / 4;
#if defined(__SSE2__)
    // The same products four channels at once (each below 2^24, so exact in a float either
    // way): a pixel's bytes widened to floats, times its alpha, and alpha times 255.
    const __m128i zero = _mm_setzero_si128();
    const __m128 colourLanes = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 alphaScale = _mm_set_ps(255.0f, 0.0f, 0.0f, 0.0f);
    for (size_t x = 0; x < pixels; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, row + x * 4, 4);
      const __m128 f = _mm_cvtepi32_ps(
          _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), zero), zero));
      const __m128 alpha = _mm_shuffle_ps(f, f, 0xFF);
      _mm_storeu_ps(pm + x * 4, _mm_mul_ps(f, _mm_or_ps(_mm_and_ps(alpha, colourLanes), alphaScale)));
      const uint32_t a = pixel >> 24;
      shows |= a;
      opaque &= a;
    }
#else
    for (size_t x = 0; x < pixels; ++x) {
      const uint32_t a = row[x * 4 + 3];
      pm[x * 4 + 0] = static_cast<float>(row[x * 4 + 0] * a);
      pm[x * 4 + 1] = static_cast<float>(row[x * 4 + 1] * a);
      pm[x * 4 + 2] = static_cast<float>(row[x * 4 + 2] * a);
      pm[x * 4 + 3] = static_cast<float>(255 * a);
      shows |= a;
      opaque &= a;
    }
#endif
    if (shows == 0) return kClear;  // most rows of a dress-up layer's margins
    // A fixed count of taps lets the compiler unroll the sums (two when shrinking to the
    // window's two thirds, two when growing).
    switch (across_.taps) {
      case 1:
        AcrossWith<1>(out);
        break;
      case 2:
        AcrossWith<2>(out);
        break;
      case 3:
        AcrossWith<3>(out);
        break;
      case 4:
        AcrossWith<4>(out);
        break;
      default:
        AcrossWith<0>(out);
        break;
    }
    return opaque == 0xFF ? kOpaque : kMixed;
  }

  template <int kTaps>
  void AcrossWith(float* out) const {
    const int taps = kTaps > 0 ? kTaps : across_.taps;
    const float* pm = premultiplied_.data();
    const float* w = across_.shares.data();
    for (int x = 0; x < to_.width; ++x, out += 4, w += taps) {
      const float* p = pm + static_cast<size_t>(across_.first[static_cast<size_t>(x)]) * 4;
      float sum[4] = {0, 0, 0, 0};
      for (int i = 0; i < taps; ++i, p += 4)
        for (int k = 0; k < 4; ++k) sum[k] += w[i] * p[k];
      for (int k = 0; k < 4; ++k) out[k] = sum[k];
    }
  }

  void Down(int y) {
    std::fill(sum_.begin(), sum_.end(), 0.0f);
    const int first = down_.first[static_cast<size_t>(y)];
    const uint32_t* w = &down_.weights[static_cast<size_t>(y) * static_cast<size_t>(down_.taps)];
    const size_t values = RowValues();
    bool shows = false, opaque = true;
    for (int i = 0; i < down_.taps; ++i) {
      const auto slot = static_cast<size_t>((first + i) % ring_);
      if (kind_[slot] == kClear || w[i] == 0) {
        opaque &= w[i] == 0;
        continue;
      }
      shows = true;
      opaque &= kind_[slot] == kOpaque;
      const float share = down_.shares[static_cast<size_t>(y) * static_cast<size_t>(down_.taps) +
                                       static_cast<size_t>(i)];
      // Pixel by pixel, four channels at once: the sums and the rows never overlap.
      float* __restrict sum = sum_.data();
      const float* __restrict row = &rows_[slot * values];
      for (size_t x = 0; x < values; x += 4) {
        sum[x] += share * row[x];
        sum[x + 1] += share * row[x + 1];
        sum[x + 2] += share * row[x + 2];
        sum[x + 3] += share * row[x + 3];
      }
    }
    uint8_t* out = to_.pixels + static_cast<ptrdiff_t>(y) * to_.pitch;
    if (!shows) {
      std::memset(out, 0, values);
      return;
    }
    constexpr float kAlphaScale = 1.0f / 255.0f;
    if (opaque) {
      // Every alpha sum is the whole: each channel, alpha too, is its sum over the same
      // scale, with no division per pixel.
      const float* __restrict sum = sum_.data();
      for (size_t x = 0; x < values; x += 4)
        for (size_t k = 0; k < 4; ++k)
          out[x + k] = static_cast<uint8_t>(std::min(sum[x + k] * kAlphaScale + 0.5f, 255.0f));
      return;
    }
    for (int x = 0; x < to_.width; ++x) {
      const float* c = &sum_[static_cast<size_t>(x) * 4];
      uint8_t* p = out + x * 4;
      // The colour is the premultiplied sum over the alpha sum (both of the same scale).
      const float unpremultiply = c[3] > 0 ? 255.0f / c[3] : 0.0f;
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<uint8_t>(std::min(c[k] * unpremultiply + 0.5f, 255.0f));
      p[3] = static_cast<uint8_t>(std::min(c[3] * kAlphaScale + 0.5f, 255.0f));
    }
  }

  const PictureTarget& to_;
  Coverage across_, down_;
  int ring_;
  std::vector<float> premultiplied_;  // the source row coming in
  std::vector<float> rows_;           // the last `ring_` source rows, resized across
  std::vector<RowKind> kind_;         // what each of those holds
  std::vector<float> sum_;
  int received_ = 0;
  int made_ = 0;
};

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
  RowResizer resizer(from.width, from.height, to);
  for (int y = 0; y < from.height; ++y)
    resizer.Push(from.pixels + static_cast<ptrdiff_t>(y) * from.pitch);
}

namespace {

// What the reader works with; kept out of ReadPng's frame, which libpng may leave by longjmp.
struct PngJob {
  const PictureTarget* target;  // where the picture goes, at the size it is shown
  int width = 0, height = 0;    // the picture's own size
  ScratchPages* scratch = nullptr;
  std::string error;
  std::vector<png_bytep> rows;
  std::vector<uint8_t> row;
  std::optional<RowResizer> resizer;
};

void OnPngError(png_structp png, png_const_charp message) {
  static_cast<PngJob*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

void PointRows(PngJob& job, const PictureTarget& t) {
  job.rows.resize(static_cast<size_t>(t.height));
  for (int y = 0; y < t.height; ++y)
    job.rows[static_cast<size_t>(y)] = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
}

// The same transforms as SDL_image's loader (palette and transparency expanded to RGBA, 16
// bits cut to 8, no gamma), so a sprite looks the same whichever of the two decoded it; in the
// window's byte order, which the software renderer blends a third faster than SDL_image's.
// A picture shown at another size is resized row by row as it is read; only an interlaced
// one, whose rows come in several passes, is decoded whole beside the target first.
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
  if (png_get_image_width(png, info) != static_cast<png_uint_32>(job.width) ||
      png_get_image_height(png, info) != static_cast<png_uint_32>(job.height))
    png_error(png, "the picture is not the size its header said when it was listed");
  const int colour = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
  const bool interlaced = png_set_interlace_handling(png) > 1;
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(job.width) * 4)
    png_error(png, "unexpected row layout");
  const PictureTarget& target = *job.target;
  const bool resized = job.width != target.width || job.height != target.height;
  if (!resized) {
    PointRows(job, target);
    png_read_image(png, job.rows.data());
  } else if (!interlaced) {
    job.resizer.emplace(job.width, job.height, target);
    job.row.resize(static_cast<size_t>(job.width) * 4);
    for (int y = 0; y < job.height; ++y) {
      png_read_row(png, job.row.data(), nullptr);
      job.resizer->Push(job.row.data());
    }
  } else {
    uint8_t* whole = job.scratch->Get(static_cast<size_t>(job.width) * job.height * 4);
    if (!whole) png_error(png, "no memory to decode the picture in");
    const PictureTarget decoded{whole, job.width * 4, job.width, job.height};
    PointRows(job, decoded);
    png_read_image(png, job.rows.data());
    ResizePicture(decoded, target);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// What one decoding thread keeps from picture to picture.
struct DecodeScratch {
  DecodeScratch() = default;
  ~DecodeScratch() {
#if GAME_LIBDEFLATE
    if (inflater) libdeflate_free_decompressor(inflater);
#endif
  }
  DecodeScratch(const DecodeScratch&) = delete;
  DecodeScratch& operator=(const DecodeScratch&) = delete;
  ScratchPages whole;  // an interlaced picture decoded whole
#if GAME_LIBDEFLATE
  ScratchPages inflated;  // a picture's filtered rows, inflated at once
  std::vector<uint8_t> file, compressed, row;
  libdeflate_decompressor* inflater = nullptr;
#endif
};

#if GAME_LIBDEFLATE
// The pictures of the game's own data are nearly all of two kinds, 8-bit RGBA and 8-bit
// palette, not interlaced: those are inflated in one go (libdeflate, several times zlib's
// pace), and their rows unfiltered and turned to B, G, R, A here, to the same bytes libpng
// makes of them. Whatever is not plainly such a picture (another kind, a chunk out of place, a
// bad checksum, a palette index past the palette, data too short or too long) is left to
// libpng, which decodes it or says what is wrong with it.
uint32_t PngChunkWord(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

uint8_t PaethOfPngRow(uint8_t a, uint8_t b, uint8_t c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the row's filter in place; `above` is the row before, unfiltered (zeros for the top).
bool UnfilterPngRow(uint8_t filter, uint8_t* row, const uint8_t* above, size_t bytes, size_t bpp) {
  switch (filter) {
    case 0:
      return true;
    case 1:
      for (size_t i = bpp; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
      return true;
    case 2:
      for (size_t i = 0; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
      return true;
    case 3:
      for (size_t i = 0; i < bpp; ++i) row[i] = static_cast<uint8_t>(row[i] + (above[i] >> 1));
      for (size_t i = bpp; i < bytes; ++i)
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + above[i]) >> 1));
      return true;
    case 4:
      for (size_t i = 0; i < bpp; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
      for (size_t i = bpp; i < bytes; ++i)
        row[i] = static_cast<uint8_t>(row[i] + PaethOfPngRow(row[i - bpp], above[i], above[i - bpp]));
      return true;
    default:
      return false;
  }
}

bool ReadWholePngFile(FILE* f, std::vector<uint8_t>& into) {
  into.clear();
  uint8_t chunk[65536];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
    into.insert(into.end(), chunk, chunk + got);
  return !std::ferror(f);
}

// True when the picture went into the job's target; false leaves it to libpng.
bool ReadPngDirect(const std::vector<uint8_t>& file, PngJob& job, DecodeScratch& scratch) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return false;
  int colour = -1;
  uint32_t palette[256] = {};  // B, G, R, A bytes of each entry
  size_t entries = 0;
  bool sawData = false, dataEnded = false, sawEnd = false;
  std::vector<uint8_t>& compressed = scratch.compressed;
  compressed.clear();
  for (size_t at = 8; !sawEnd;) {
    if (file.size() - at < 12) return false;
    const uint32_t length = PngChunkWord(&file[at]);
    if (length > file.size() - at - 12) return false;
    const uint8_t* type = &file[at + 4];
    const uint8_t* data = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != PngChunkWord(data + length)) return false;
    at += length + 12;
    const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
    if (colour < 0) {  // the header comes first
      if (!is("IHDR") || length != 13 || PngChunkWord(data) != static_cast<uint32_t>(job.width) ||
          PngChunkWord(data + 4) != static_cast<uint32_t>(job.height) || data[8] != 8 ||
          (data[9] != 6 && data[9] != 3) || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return false;
      colour = data[9];
      for (uint32_t& entry : palette) entry = 0xFF000000u;
      continue;
    }
    if (is("IDAT")) {
      if (dataEnded) return false;
      sawData = true;
      compressed.insert(compressed.end(), data, data + length);
      continue;
    }
    if (sawData) dataEnded = true;
    if (is("IEND")) {
      sawEnd = true;
    } else if (is("PLTE")) {
      if (sawData || entries > 0 || length % 3 != 0 || length == 0 || length > 768) return false;
      entries = length / 3;
      for (size_t i = 0; i < entries; ++i)
        palette[i] = 0xFF000000u | uint32_t{data[i * 3]} << 16 | uint32_t{data[i * 3 + 1]} << 8 |
                     uint32_t{data[i * 3 + 2]};
    } else if (is("tRNS")) {
      if (colour != 3 || sawData || entries == 0 || length > entries) return false;
      for (size_t i = 0; i < length; ++i)
        palette[i] = (palette[i] & 0x00FFFFFFu) | uint32_t{data[i]} << 24;
    } else if ((type[0] & 0x20) == 0) {
      return false;  // another chunk the picture cannot be read without
    }
  }
  if (!sawData || (colour == 3 && entries == 0)) return false;
  // The zlib stream's two-byte header, then deflate (its checksum is not checked, as libpng
  // is told not to).
  if (compressed.size() < 2 || (compressed[0] & 0x0F) != 8 || (compressed[0] >> 4) > 7 ||
      (compressed[0] * 256 + compressed[1]) % 31 != 0 || (compressed[1] & 0x20) != 0)
    return false;
  const size_t bpp = colour == 6 ? 4 : 1;
  const size_t rowBytes = static_cast<size_t>(job.width) * bpp;
  const size_t rawBytes = (rowBytes + 1) * static_cast<size_t>(job.height);
  uint8_t* raw = scratch.inflated.Get(rawBytes);
  if (!raw) return false;
  if (!scratch.inflater && !(scratch.inflater = libdeflate_alloc_decompressor())) return false;
  if (libdeflate_deflate_decompress(scratch.inflater, compressed.data() + 2,
                                    compressed.size() - 2, raw, rawBytes,
                                    nullptr) != LIBDEFLATE_SUCCESS)
    return false;
  // Palette indices are checked before anything is written: libpng has its own answer for an
  // index past the palette.
  std::vector<uint8_t>& zeros = scratch.row;
  zeros.assign(rowBytes, 0);
  for (int y = 0; y < job.height; ++y) {
    uint8_t* row = raw + static_cast<size_t>(y) * (rowBytes + 1);
    const uint8_t* above = y > 0 ? row + 1 - (rowBytes + 1) : zeros.data();
    if (!UnfilterPngRow(row[0], row + 1, above, rowBytes, bpp)) return false;
    if (colour == 3 && *std::max_element(row + 1, row + 1 + rowBytes) >= entries) return false;
  }
  const PictureTarget& target = *job.target;
  const bool resized = job.width != target.width || job.height != target.height;
  if (resized) {
    job.resizer.emplace(job.width, job.height, target);
    job.row.resize(static_cast<size_t>(job.width) * 4);
  }
  for (int y = 0; y < job.height; ++y) {
    const uint8_t* in = raw + static_cast<size_t>(y) * (rowBytes + 1) + 1;
    uint8_t* out = resized ? job.row.data() : target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
    if (colour == 6) {
      for (int x = 0; x < job.width; ++x, in += 4, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = in[3];
      }
    } else {
      for (int x = 0; x < job.width; ++x, out += 4) std::memcpy(out, &palette[in[x]], 4);
    }
    if (resized) job.resizer->Push(job.row.data());
  }
  return true;
}
#endif

Decoded DecodeWith(const std::filesystem::path& file, const PictureTarget& target,
                   DecodeScratch& scratch) {
  const int width = target.pictureWidth > 0 ? target.pictureWidth : target.width;
  const int height = target.pictureHeight > 0 ? target.pictureHeight : target.height;
  if (!target.pixels || target.width <= 0 || target.height <= 0 || width > kMaxDecodedSide ||
      height > kMaxDecodedSide || target.width > 2 * width || target.height > 2 * height ||
      target.pitch < target.width * 4)
    return {"no room for the picture"};
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return {std::string("cannot open the file (") + std::strerror(errno) + ")"};
  PngJob job{&target, width, height, &scratch.whole, {}, {}, {}, {}};
  bool ok = false;
#if GAME_LIBDEFLATE
  if (ReadWholePngFile(f, scratch.file) && ReadPngDirect(scratch.file, job, scratch)) {
    ok = true;
  } else {
    job.resizer.reset();
    std::rewind(f);
    ok = ReadPng(f, job);
  }
#else
  ok = ReadPng(f, job);
#endif
  std::fclose(f);
  if (!ok) return {job.error.empty() ? "libpng could not start" : job.error};
  Decoded decoded;
  Examine(target, decoded);
  return decoded;
}

}  // namespace

Decoded DecodeInto(const std::filesystem::path& file, const PictureTarget& target) {
  DecodeScratch scratch;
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
    DecodeScratch scratch;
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
