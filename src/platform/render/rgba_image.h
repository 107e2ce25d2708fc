#pragma once
// A picture in memory: what screen captures, decoders and run-time sprites hand around.
#include <cstdint>
#include <vector>

namespace render {

/// 8-bit RGBA pixels, 4 bytes each in that order, rows top to bottom without padding.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
  };

  [[nodiscard]] bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
  /// The pixel at column x, row y (row 0 is the top); a transparent black one outside.
  [[nodiscard]] Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    if (i + 3 >= pixels.size()) return {};
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
};

}  // namespace render
