#pragma once
// PNG decoding from memory through libpng with our own error and warning handlers: libpng's
// defaults write their own lines to standard error (one per broken picture, with no time),
// which the game's log must carry instead, once per picture.
#include <cstdint>
#include <span>
#include <string>

#include "platform/render/rgba_image.h"

namespace render {

/// Decodes PNG `bytes` into 8-bit RGBA (palette, grey and transparency expanded, 16 bits cut to
/// 8, no gamma: the pixels SDL_image gives). False with `error` set (libpng's reason) on
/// failure; writes nothing to standard error.
[[nodiscard]] bool ReadPng(std::span<const uint8_t> bytes, RgbaImage& out, std::string& error);

}  // namespace render
