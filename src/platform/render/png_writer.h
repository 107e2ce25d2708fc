#pragma once
// PNG encoding for screenshots and photos, taken while the game plays: no row filter, each
// pixel that repeats the one to its left or above coded as a run and the rest as literal bytes
// (our flat art is mostly such runs), and the picture cut into bands compressed on several
// threads and joined into one stream (each band but the last ends on an empty block at a byte
// boundary, so the next band's data may follow it). Against zlib's fastest level the files of
// a --design all run are a tenth larger and take a fraction of the time; SDL_image's saver,
// with zlib's default level and every filter tried, takes ten times zlib's fastest.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/rgba_image.h"

namespace render {

/// PNG bytes of `image` (RGBA, 8 bits); empty with `error` set on failure.
[[nodiscard]] std::vector<uint8_t> WritePng(const RgbaImage& image, std::string& error);

}  // namespace render
