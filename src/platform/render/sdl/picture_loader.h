#pragma once
// The sprites' PNG files decoded on several threads at once, straight into the memory of their
// textures: the first picture of a scene needs every sprite of it together, and decoding them
// one after another is most of its cost.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render::sdl {

/// Where a picture goes: `height` rows of `width` pixels, B, G, R, A bytes (the screen's ARGB8888
/// words; alpha not premultiplied), each row `pitch` bytes after the one before.
struct PictureTarget {
  uint8_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

struct Decoded {
  std::string error;    // empty when decoded (else the target holds nothing of use)
  bool opaque = false;  // every pixel's alpha is 255: it may be copied without blending
};

/// Decodes the PNG `file` into `target`, which must be the picture's size.
[[nodiscard]] Decoded DecodeInto(const std::filesystem::path& file, const PictureTarget& target);

/// DecodeInto for every file, up to `threads` at a time; the answers in the files' order.
[[nodiscard]] std::vector<Decoded> DecodePictures(const std::vector<std::filesystem::path>& files,
                                                  const std::vector<PictureTarget>& targets,
                                                  int threads);

}  // namespace render::sdl
