#pragma once
// PNG encoding for screenshots and photos, taken while the game plays: zlib's fastest level,
// no row filter (our flat art compresses as well without), and the picture cut into bands
// compressed on several threads and joined into one stream (each band but the last ends on a
// flush to a byte boundary, so the next band's data may follow it). SDL_image's saver, with
// zlib's default level and every filter tried, takes ten times as long on a 1280x720 frame for
// a file 8% smaller.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/rgba_image.h"

namespace render {

/// PNG bytes of `image` (RGBA, 8 bits); empty with `error` set on failure.
[[nodiscard]] std::vector<uint8_t> WritePng(const RgbaImage& image, std::string& error);

}  // namespace render
