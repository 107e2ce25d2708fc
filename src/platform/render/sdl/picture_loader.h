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
  /// The picture's own size when the target has another (at most twice it): the picture is
  /// resized to the target (ResizePicture). 0: the target's size.
  int pictureWidth = 0;
  int pictureHeight = 0;
};

/// Resizes `from` into `to` along each side on its own: shrunk, each pixel of `to` is the
/// average of the pixels of `from` it covers; grown, the blend of the two nearest its centre.
/// Weighted by alpha, so see-through pixels lend no colour to their neighbours.
void ResizePicture(const PictureTarget& from, const PictureTarget& to);

struct Decoded {
  std::string error;    // empty when decoded (else the target holds nothing of use)
  bool opaque = false;  // every pixel's alpha is 255: it may be copied without blending
  // The smallest rectangle of the target holding every pixel that is not fully see-through,
  // one pixel wider on each side where there is room (what a smooth stretch samples); empty
  // when the whole picture is see-through.
  int visibleX = 0, visibleY = 0, visibleW = 0, visibleH = 0;
};

/// Decodes the PNG `file` into `target`, whose picture size must be the file's.
[[nodiscard]] Decoded DecodeInto(const std::filesystem::path& file, const PictureTarget& target);

/// DecodeInto for every file, up to `threads` at a time; the answers in the files' order.
[[nodiscard]] std::vector<Decoded> DecodePictures(const std::vector<std::filesystem::path>& files,
                                                  const std::vector<PictureTarget>& targets,
                                                  int threads);

}  // namespace render::sdl
