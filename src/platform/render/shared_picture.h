#pragma once
// A picture whose pixels may share one block of memory with others: the frames of an animation
// are decoded into a single block (one allocation instead of one per frame), and each frame's
// sprite keeps the block alive for as long as it is drawn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/rgba_image.h"

namespace render {

/// 8-bit RGBA pixels as RgbaImage's (rows top to bottom without padding), read-only and shared.
struct SharedPicture {
  int width = 0;
  int height = 0;
  /// The first pixel's byte; owns (a share of) the block it lies in.
  std::shared_ptr<const uint8_t> pixels;
  /// Bytes from `pixels` on that belong to this picture.
  size_t size = 0;

  /// Takes the picture's own pixels over, without copying them.
  [[nodiscard]] static SharedPicture Adopt(RgbaImage picture) {
    auto owner = std::make_shared<std::vector<uint8_t>>(std::move(picture.pixels));
    return {picture.width, picture.height, std::shared_ptr<const uint8_t>(owner, owner->data()), owner->size()};
  }

  [[nodiscard]] bool empty() const { return width <= 0 || height <= 0 || !pixels || size == 0; }
  [[nodiscard]] std::span<const uint8_t> Bytes() const { return {pixels.get(), pixels ? size : 0}; }
  /// The pixel at column x, row y (row 0 is the top); a transparent black one outside.
  [[nodiscard]] RgbaImage::Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || !pixels) return {};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    if (i + 3 >= size) return {};
    const uint8_t* p = pixels.get() + i;
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace render
