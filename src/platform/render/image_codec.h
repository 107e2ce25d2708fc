#pragma once
// PNG and JPEG in memory and on disk (the photo album, screenshots, downloaded pictures).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/rgba_image.h"

namespace render {

/// Largest side a decoded picture may have; bigger ones are refused (a hostile download must
/// not take the memory of the phone).
inline constexpr int kMaxDecodedSide = 8192;

/// PNG bytes of `image`; empty (logged) when it cannot be encoded.
[[nodiscard]] std::vector<uint8_t> EncodePng(const RgbaImage& image);
/// JPEG bytes at `quality` (1..100, clamped); alpha is dropped. Empty (logged) on failure.
[[nodiscard]] std::vector<uint8_t> EncodeJpeg(const RgbaImage& image, int quality = 90);
/// Decodes PNG or JPEG bytes; none (logged) for bytes that are not a picture we read or one
/// larger than kMaxDecodedSide.
[[nodiscard]] std::optional<RgbaImage> Decode(std::span<const uint8_t> bytes);
/// Reads and decodes a picture file; none (logged) when it is missing or not a picture.
[[nodiscard]] std::optional<RgbaImage> DecodeFile(const std::filesystem::path& file);

}  // namespace render
