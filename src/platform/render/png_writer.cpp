#include "platform/render/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <system_error>
#include <thread>

namespace render {
namespace {

// Below this many rows a band is not worth a thread of its own.
constexpr int kMinRowsPerBand = 64;
constexpr int kMaxBands = 4;

struct Band {
  int firstRow = 0;
  int rows = 0;
  bool last = false;
  std::vector<uint8_t> deflated;  // raw deflate data (no zlib header or checksum)
  uLong adler = 1;                // Adler-32 of the band's filtered rows
  size_t rawSize = 0;
  std::string error;
};

// Deflates one band's rows, each behind its filter byte (0: none). A band that is not the last
// ends on a sync flush (byte-aligned, stream still open) so the next band's data may follow it.
void DeflateBand(const RgbaImage& image, Band& band) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    band.error = "zlib could not start";
    return;
  }
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> raw(rowBytes + 1);
  band.rawSize = (rowBytes + 1) * static_cast<size_t>(band.rows);
  band.deflated.resize(deflateBound(&z, band.rawSize) + 16);
  z.next_out = band.deflated.data();
  z.avail_out = static_cast<uInt>(band.deflated.size());
  for (int r = 0; r < band.rows; ++r) {
    raw[0] = 0;
    std::memcpy(raw.data() + 1,
                image.pixels.data() + static_cast<size_t>(band.firstRow + r) * rowBytes, rowBytes);
    band.adler = adler32(band.adler, raw.data(), static_cast<uInt>(raw.size()));
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    const bool end = r + 1 == band.rows;
    const int flush = end ? (band.last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
    const int rc = deflate(&z, flush);
    if (rc == Z_STREAM_ERROR || z.avail_in != 0 || (end && band.last && rc != Z_STREAM_END)) {
      band.error = "zlib ran out of room";
      break;
    }
  }
  // Only ever shrinks; erase says so where resize made GCC 12 at -O1 warn of a huge memset.
  band.deflated.erase(band.deflated.end() - static_cast<std::ptrdiff_t>(z.avail_out),
                      band.deflated.end());
  deflateEnd(&z);
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
  PutBigEndian(out, static_cast<uint32_t>(size));
  const size_t at = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  PutBigEndian(
      out, static_cast<uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(out.size() - at))));
}

}  // namespace

std::vector<uint8_t> WritePng(const RgbaImage& image, std::string& error) {
  if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
    error = "an empty or short picture";
    return {};
  }
  const int bandCount = std::clamp(image.height / kMinRowsPerBand, 1, kMaxBands);
  std::vector<Band> bands(static_cast<size_t>(bandCount));
  for (int b = 0; b < bandCount; ++b) {
    Band& band = bands[static_cast<size_t>(b)];
    band.firstRow = image.height * b / bandCount;
    band.rows = image.height * (b + 1) / bandCount - band.firstRow;
    band.last = b + 1 == bandCount;
  }
  std::vector<std::thread> helpers;
  for (size_t b = 1; b < bands.size(); ++b) {
    try {
      helpers.emplace_back(DeflateBand, std::cref(image), std::ref(bands[b]));
    } catch (const std::system_error&) {
      DeflateBand(image, bands[b]);  // no thread to be had: this one does it
    }
  }
  DeflateBand(image, bands[0]);
  for (std::thread& t : helpers) t.join();

  // The zlib stream: header (deflate, 32K window, fastest level), the bands, Adler-32.
  std::vector<uint8_t> stream{0x78, 0x01};
  uLong adler = 1;
  for (const Band& band : bands) {
    if (!band.error.empty()) {
      error = band.error;
      return {};
    }
    stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawSize));
  }
  PutBigEndian(stream, static_cast<uint32_t>(adler));

  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.reserve(stream.size() + 64);
  std::array<uint8_t, 13> header{};
  const auto put = [&header](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      header[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  put(0, static_cast<uint32_t>(image.width));
  put(4, static_cast<uint32_t>(image.height));
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA; compression, filter method and interlace stay 0
  PutChunk(out, "IHDR", header.data(), header.size());
  PutChunk(out, "IDAT", stream.data(), stream.size());
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace render
