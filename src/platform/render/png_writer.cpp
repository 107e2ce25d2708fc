#include "platform/render/png_writer.h"

#include <zlib.h>

#if GAME_LIBDEFLATE
#include <libdeflate.h>
#endif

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

// --- the band's deflate data -----------------------------------------------------------------
// A frame of the game is mostly flat colour: a pixel is most often the one to its left or the
// one above it. The rows are coded as runs of those (deflate matches at one pixel's or one
// row's distance) and literal bytes between, each stretch of rows one block with Huffman codes
// of its own. Looking only there, instead of hashing every position as zlib does, takes a
// fraction of zlib's fastest level for files about as small.

constexpr int kRowsPerBlock = 64;
constexpr int kMaxMatch = 258;
constexpr uint32_t kMatch = 0x80000000u;  // a token: a match (length, distance code) or a byte

// Deflate's length codes: the symbol, extra bits and their value for lengths 3..258.
struct LengthCode {
  uint16_t symbol;
  uint8_t bits;
  uint16_t extra;
};
const std::array<LengthCode, 259>& LengthCodes() {
  static const std::array<LengthCode, 259> table = [] {
    std::array<LengthCode, 259> t{};
    static constexpr int kBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr uint8_t kBits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (int code = 0; code < 29; ++code) {
      const int last = code == 28 ? 258 : std::min(257, kBase[code] + (1 << kBits[code]) - 1);
      for (int len = kBase[code]; len <= last; ++len)
        t[static_cast<size_t>(len)] = {static_cast<uint16_t>(257 + code), kBits[code],
                                       static_cast<uint16_t>(len - kBase[code])};
    }
    return t;
  }();
  return table;
}

// Deflate's distance code of `distance` (1..32768): symbol, extra bits, their value.
LengthCode DistanceCode(uint32_t distance) {
  uint32_t code = 0, base = 1;
  uint8_t bits = 0;
  while (code < 29) {
    const uint32_t span = 1u << bits;
    if (distance < base + span) break;
    base += span;
    ++code;
    if (code >= 4 && code % 2 == 0) ++bits;
  }
  return {static_cast<uint16_t>(code), bits, static_cast<uint16_t>(distance - base)};
}

// Code lengths of a Huffman code for `freq`, none longer than `limit` (symbols with
// frequency 0 get 0). Past the limit the frequencies are flattened and the code built again.
std::vector<uint8_t> CodeLengths(std::vector<uint32_t> freq, int limit) {
  const size_t n = freq.size();
  std::vector<uint8_t> lengths(n, 0);
  for (;;) {
    struct Node {
      uint64_t weight;
      int left, right;  // children (-1: a leaf) ...
      int symbol;       // ... or the leaf's symbol
    };
    // The two-queue way: leaves sorted by weight, and the joined nodes, which come out in
    // order of weight by themselves; each step joins the two lightest fronts.
    std::vector<Node> nodes;
    for (size_t s = 0; s < n; ++s)
      if (freq[s] > 0) nodes.push_back({freq[s], -1, -1, static_cast<int>(s)});
    std::sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) {
      return a.weight != b.weight ? a.weight < b.weight : a.symbol < b.symbol;
    });
    std::fill(lengths.begin(), lengths.end(), uint8_t{0});
    const size_t leaves = nodes.size();
    if (leaves == 1) {
      lengths[static_cast<size_t>(nodes[0].symbol)] = 1;
      return lengths;
    }
    nodes.reserve(2 * leaves - 1);
    size_t nextLeaf = 0, nextJoined = leaves;
    const auto lightest = [&] {
      const bool leaf = nextLeaf < leaves && (nextJoined == nodes.size() ||
                                              nodes[nextLeaf].weight <= nodes[nextJoined].weight);
      return static_cast<int>(leaf ? nextLeaf++ : nextJoined++);
    };
    while (nodes.size() < 2 * leaves - 1) {
      const int a = lightest();
      const int b = lightest();
      nodes.push_back(
          {nodes[static_cast<size_t>(a)].weight + nodes[static_cast<size_t>(b)].weight, a, b, -1});
    }
    // Depths from the root (the last node) down: children come before their parents.
    std::vector<int> depth(nodes.size(), 0);
    int longest = 0;
    for (size_t i = nodes.size(); i-- > 0;) {
      const Node& node = nodes[i];
      if (node.left < 0) {
        lengths[static_cast<size_t>(node.symbol)] = static_cast<uint8_t>(depth[i]);
        longest = std::max(longest, depth[i]);
        continue;
      }
      depth[static_cast<size_t>(node.left)] = depth[i] + 1;
      depth[static_cast<size_t>(node.right)] = depth[i] + 1;
    }
    if (longest <= limit) return lengths;
    for (uint32_t& f : freq)
      if (f > 0) f = (f >> 1) | 1;
  }
}

// Canonical codes for `lengths`, bit-reversed, as deflate sends them (first bit lowest).
std::vector<uint16_t> CodesOf(const std::vector<uint8_t>& lengths) {
  uint16_t count[16] = {}, next[16] = {};
  for (uint8_t l : lengths) ++count[l];
  count[0] = 0;
  uint16_t code = 0;
  for (int bits = 1; bits < 16; ++bits) {
    code = static_cast<uint16_t>((code + count[bits - 1]) << 1);
    next[bits] = code;
  }
  std::vector<uint16_t> codes(lengths.size(), 0);
  for (size_t s = 0; s < lengths.size(); ++s) {
    const int l = lengths[s];
    if (l == 0) continue;
    uint16_t c = next[l]++, reversed = 0;
    for (int i = 0; i < l; ++i, c >>= 1)
      reversed = static_cast<uint16_t>((reversed << 1) | (c & 1));
    codes[s] = reversed;
  }
  return codes;
}

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Put(uint32_t value, int bits) {
    buffer_ |= static_cast<uint64_t>(value) << count_;
    count_ += bits;
    if (count_ >= 32) {
      for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(buffer_ >> (8 * i)));
      buffer_ >>= 32;
      count_ -= 32;
    }
  }
  /// Up to the next byte boundary with zero bits.
  void Align() {
    while (count_ > 0) {
      out_.push_back(static_cast<uint8_t>(buffer_));
      buffer_ >>= 8;
      count_ = std::max(0, count_ - 8);
    }
    buffer_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t buffer_ = 0;
  int count_ = 0;
};

// The tokens of rows [first, first + rows): per row its filter byte (0: none), then runs of
// the pixel to the left or above and literal bytes.
void Tokenize(const RgbaImage& image, int first, int rows, std::vector<uint32_t>& tokens) {
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  const auto* px = reinterpret_cast<const uint8_t*>(image.pixels.data());
  const auto pixel = [](const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  };
  const auto match = [&tokens](size_t length, uint32_t distanceSlot) {
    while (length >= 3) {
      // Never leave a tail shorter than a match can be.
      size_t take = std::min<size_t>(length, kMaxMatch);
      if (length - take > 0 && length - take < 3) take = length - 3;
      tokens.push_back(kMatch | static_cast<uint32_t>(take) << 1 | distanceSlot);
      length -= take;
    }
  };
  const auto width = static_cast<size_t>(image.width);
  for (int r = 0; r < rows; ++r) {
    const int y = first + r;
    const uint8_t* row = px + static_cast<size_t>(y) * rowBytes;
    const uint8_t* above = y > 0 ? row - rowBytes : nullptr;
    tokens.push_back(0);  // the row's filter byte
    size_t x = 0;
    while (x < width) {
      size_t left = 0, up = 0;
      if (x > 0) {
        const uint32_t before = pixel(row + (x - 1) * 4);
        while (x + left < width && pixel(row + (x + left) * 4) == before) ++left;
      }
      if (above)
        while (x + up < width && pixel(row + (x + up) * 4) == pixel(above + (x + up) * 4)) ++up;
      if (left == 0 && up == 0) {
        for (int k = 0; k < 4; ++k) tokens.push_back(row[x * 4 + static_cast<size_t>(k)]);
        ++x;
        continue;
      }
      // 1 in the lowest bit: a row's distance, else a pixel's.
      if (up >= left) {
        match(up * 4, 1);
        x += up;
      } else {
        match(left * 4, 0);
        x += left;
      }
    }
  }
}

// One block (final or not) coding `tokens`, with Huffman codes made for them.
void WriteBlock(const std::vector<uint32_t>& tokens, uint32_t rowDistance, bool final,
                BitWriter& bits) {
  const auto& lengthCodes = LengthCodes();
  const LengthCode distances[2] = {DistanceCode(4), DistanceCode(rowDistance)};
  std::vector<uint32_t> litFreq(286, 0), distFreq(30, 0);
  for (uint32_t t : tokens) {
    if (t & kMatch) {
      ++litFreq[lengthCodes[(t & ~kMatch) >> 1].symbol];
      ++distFreq[distances[t & 1].symbol];
    } else {
      ++litFreq[t];
    }
  }
  litFreq[256] = 1;  // the end of the block
  // At least two distance codes, so that theirs is a whole code whatever the rows held.
  for (uint32_t& f : distFreq)
    if (&f - distFreq.data() < 2 || f > 0) f = std::max<uint32_t>(f, 1);
  const std::vector<uint8_t> litLengths = CodeLengths(litFreq, 15);
  const std::vector<uint8_t> distLengths = CodeLengths(distFreq, 15);
  const std::vector<uint16_t> litCodes = CodesOf(litLengths), distCodes = CodesOf(distLengths);
  size_t hlit = 286, hdist = 30;
  while (hlit > 257 && litLengths[hlit - 1] == 0) --hlit;
  while (hdist > 1 && distLengths[hdist - 1] == 0) --hdist;

  // The two codes' lengths, one after the other, runs of zeros as codes 17 and 18.
  std::vector<uint8_t> all(litLengths.begin(), litLengths.begin() + static_cast<ptrdiff_t>(hlit));
  all.insert(all.end(), distLengths.begin(), distLengths.begin() + static_cast<ptrdiff_t>(hdist));
  std::vector<std::pair<uint8_t, uint8_t>> lengthSymbols;  // (symbol, extra value)
  for (size_t i = 0; i < all.size();) {
    size_t run = 1;
    while (i + run < all.size() && all[i + run] == all[i]) ++run;
    if (all[i] == 0 && run >= 3) {
      run = std::min<size_t>(run, 138);
      lengthSymbols.emplace_back(run >= 11 ? 18 : 17,
                                 static_cast<uint8_t>(run >= 11 ? run - 11 : run - 3));
    } else {
      run = 1;
      lengthSymbols.emplace_back(all[i], 0);
    }
    i += run;
  }
  std::vector<uint32_t> clFreq(19, 0);
  for (const auto& [symbol, extra] : lengthSymbols) ++clFreq[symbol];
  if (std::count_if(clFreq.begin(), clFreq.end(), [](uint32_t f) { return f > 0; }) < 2)
    clFreq[clFreq[0] > 0 ? 1 : 0] = 1;
  const std::vector<uint8_t> clLengths = CodeLengths(clFreq, 7);
  const std::vector<uint16_t> clCodes = CodesOf(clLengths);
  static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                         11, 4,  12, 3, 13, 2, 14, 1, 15};
  size_t hclen = 19;
  while (hclen > 4 && clLengths[kOrder[hclen - 1]] == 0) --hclen;

  bits.Put(final ? 1 : 0, 1);
  bits.Put(2, 2);  // Huffman codes of the block's own
  bits.Put(static_cast<uint32_t>(hlit - 257), 5);
  bits.Put(static_cast<uint32_t>(hdist - 1), 5);
  bits.Put(static_cast<uint32_t>(hclen - 4), 4);
  for (size_t i = 0; i < hclen; ++i) bits.Put(clLengths[kOrder[i]], 3);
  for (const auto& [symbol, extra] : lengthSymbols) {
    bits.Put(clCodes[symbol], clLengths[symbol]);
    if (symbol == 17) bits.Put(extra, 3);
    if (symbol == 18) bits.Put(extra, 7);
  }
  // Each length's code and extra bits as one, and each distance's: a match is one or two
  // puts.
  std::array<uint32_t, 259> lengthBits{}, lengthCode{};
  for (size_t len = 3; len <= 258; ++len) {
    const LengthCode& c = lengthCodes[len];
    lengthCode[len] = litCodes[c.symbol] | static_cast<uint32_t>(c.extra) << litLengths[c.symbol];
    lengthBits[len] = litLengths[c.symbol] + c.bits;
  }
  uint32_t distanceCode[2], distanceBits[2];
  for (int d = 0; d < 2; ++d) {
    const LengthCode& c = distances[d];
    distanceCode[d] = distCodes[c.symbol] | static_cast<uint32_t>(c.extra) << distLengths[c.symbol];
    distanceBits[d] = distLengths[c.symbol] + c.bits;
  }
  for (uint32_t t : tokens) {
    if (!(t & kMatch)) {
      bits.Put(litCodes[t], litLengths[t]);
      continue;
    }
    const uint32_t len = (t & ~kMatch) >> 1, d = t & 1;
    const uint32_t total = lengthBits[len] + distanceBits[d];
    if (total <= 32) {
      bits.Put(lengthCode[len] | distanceCode[d] << lengthBits[len], static_cast<int>(total));
    } else {
      bits.Put(lengthCode[len], static_cast<int>(lengthBits[len]));
      bits.Put(distanceCode[d], static_cast<int>(distanceBits[d]));
    }
  }
  bits.Put(litCodes[256], litLengths[256]);
}

// Deflates one band's rows. A band that is not the last ends on an empty stored block
// (byte-aligned, stream still open) so the next band's data may follow it.
void DeflateBand(const RgbaImage& image, Band& band) {
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  band.rawSize = (rowBytes + 1) * static_cast<size_t>(band.rows);
  const auto rowDistance = static_cast<uint32_t>(rowBytes + 1);
  if (rowDistance > 32768) {
    band.error = "rows too long to compress";
    return;
  }
  const uint8_t filter = 0;
  for (int r = 0; r < band.rows; ++r) {
    const uint8_t* row = image.pixels.data() + static_cast<size_t>(band.firstRow + r) * rowBytes;
#if GAME_LIBDEFLATE
    // The same sum as zlib's, a few times faster on the desktop's wide registers.
    band.adler = libdeflate_adler32(static_cast<uint32_t>(band.adler), &filter, 1);
    band.adler = libdeflate_adler32(static_cast<uint32_t>(band.adler), row, rowBytes);
#else
    band.adler = adler32(band.adler, &filter, 1);
    band.adler = adler32(band.adler, row, static_cast<uInt>(rowBytes));
#endif
  }
  band.deflated.reserve(band.rawSize / 8);  // a frame of the game comes to about a twentieth
  BitWriter bits(band.deflated);
  std::vector<uint32_t> tokens;
  for (int r = 0; r < band.rows; r += kRowsPerBlock) {
    const int rows = std::min(kRowsPerBlock, band.rows - r);
    tokens.clear();
    Tokenize(image, band.firstRow + r, rows, tokens);
    WriteBlock(tokens, rowDistance, band.last && r + rows == band.rows, bits);
  }
  if (!band.last) {
    bits.Put(0, 3);  // a stored block, not the last: its length, 0, on the next byte
    bits.Align();
    for (const uint8_t b : {0x00, 0x00, 0xFF, 0xFF}) band.deflated.push_back(b);
  }
  bits.Align();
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

  // The zlib stream: header (deflate, 32K window), the bands, Adler-32.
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
