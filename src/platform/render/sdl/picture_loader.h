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
  /// The picture's own size when the target is smaller: it is shrunk to the target, each
  /// target pixel the average of the picture's pixels it covers. 0: the target's size.
  int pictureWidth = 0;
  int pictureHeight = 0;
};

/// Shrinks `from` into `to` (no larger on either side), each pixel of `to` the average of the
/// pixels of `from` it covers, weighted by their alpha so see-through pixels lend no colour.
void ShrinkPicture(const PictureTarget& from, const PictureTarget& to);

struct Decoded {
  std::string error;    // empty when decoded (else the target holds nothing of use)
  bool opaque = false;  // every pixel's alpha is 255: it may be copied without blending
};

/// Decodes the PNG `file` into `target`, whose picture size must be the file's.
[[nodiscard]] Decoded DecodeInto(const std::filesystem::path& file, const PictureTarget& target);

/// DecodeInto for every file, up to `threads` at a time; the answers in the files' order.
[[nodiscard]] std::vector<Decoded> DecodePictures(const std::vector<std::filesystem::path>& files,
                                                  const std::vector<PictureTarget>& targets,
                                                  int threads);

}  // namespace render::sdl
