#pragma once
// PNG and JPEG in memory and on disk (the photo album, screenshots, downloaded pictures).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/rgba_image.h"

namespace render {

/// Largest side a decoded picture may have; bigger ones are refused (a hostile download must
/// not take the memory of the phone).
inline constexpr int kMaxDecodedSide = 8192;

/// What a picture may declare in its header and still be decoded. A use that shows pictures
/// at a few hundred pixels takes far less than the default.
struct DecodeLimits {
  int maxSide = kMaxDecodedSide;
  /// Bytes of the decoded RGBA picture.
  std::size_t maxBytes = static_cast<std::size_t>(kMaxDecodedSide) * kMaxDecodedSide * 4;
};

/// The kind and size a picture's header declares, read without decoding it.
struct PictureHeader {
  bool png = false;  ///< else a JPEG
  int width = 0;
  int height = 0;
};

/// The header of PNG or JPEG bytes; none for anything else (or a header cut short).
[[nodiscard]] std::optional<PictureHeader> ReadPictureHeader(std::span<const uint8_t> bytes);
/// Why `bytes` must not be decoded under `limits` (not a PNG or JPEG, or a declared size over
/// them); empty when they may be.
[[nodiscard]] std::string RefusalBeforeDecoding(std::span<const uint8_t> bytes, const DecodeLimits& limits = {});

/// PNG bytes of `image`; empty (logged) when it cannot be encoded.
[[nodiscard]] std::vector<uint8_t> EncodePng(const RgbaImage& image);
/// JPEG bytes at `quality` (1..100, clamped); alpha is dropped. Empty (logged) on failure.
[[nodiscard]] std::vector<uint8_t> EncodeJpeg(const RgbaImage& image, int quality = 90);
/// Decodes PNG or JPEG bytes; none for bytes that are not a picture we read or whose header
/// declares more than `limits` (refused before decoding). The reason is logged as one line, or,
/// with `error`, written there instead and not logged (a worker thread hands it to the frame
/// loop). Nothing goes to standard error.
[[nodiscard]] std::optional<RgbaImage> Decode(std::span<const uint8_t> bytes, const DecodeLimits& limits = {},
                                              std::string* error = nullptr);
/// Reads and decodes a picture file; none when it is missing or not a picture, the reason
/// logged as one line or written to `error` as Decode does.
[[nodiscard]] std::optional<RgbaImage> DecodeFile(const std::filesystem::path& file, const DecodeLimits& limits = {},
                                                  std::string* error = nullptr);

}  // namespace render
