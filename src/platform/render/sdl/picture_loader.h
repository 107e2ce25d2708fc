#pragma once
// The sprites' PNG files decoded on several threads at once: the first picture of a scene needs
// every sprite of it together, and decoding them one after another is most of its cost.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render::sdl {

/// A decoded picture, bytes R, G, B, A (alpha not premultiplied), or the reason it could not be
/// read.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::string error;  // empty when decoded
};

/// Decodes every file (PNG only), using up to `threads` threads; results in the files' order.
[[nodiscard]] std::vector<DecodedPicture> DecodePictures(
    const std::vector<std::filesystem::path>& files, int threads);

}  // namespace render::sdl
