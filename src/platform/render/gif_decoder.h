#pragma once
// GIF pictures as a list of whole frames with their delays, for the animated-picture player.
// Every GIF the game sees is a download, so the decoder refuses what would take the phone's
// memory (a huge canvas, thousands of frames) before it allocates it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/shared_picture.h"

namespace render {

struct GifLimits {
  int maxSide = 2048;
  int maxFrames = 300;
  /// All decoded frames together (4 bytes a pixel).
  size_t maxDecodedBytes = 128u * 1024u * 1024u;
};

struct GifFrame {
  /// The whole canvas as it looks while this frame shows (earlier frames composed beneath).
  /// Every frame of an animation lies in one block of memory; each frame keeps it alive, so a
  /// frame outlives the animation and the other frames.
  SharedPicture picture;
  float delaySeconds = 0.1f;
};

struct GifAnimation {
  int width = 0;
  int height = 0;
  /// 0 plays for ever; otherwise how many times the frames play.
  int loopCount = 0;
  std::vector<GifFrame> frames;
};

/// Decodes GIF bytes; none when they are not a GIF, are broken, or exceed `limits`, with the
/// reason in `error` (when given) for the caller's log line.
[[nodiscard]] std::optional<GifAnimation> DecodeGif(std::span<const uint8_t> bytes, const GifLimits& limits = {},
                                                    std::string* error = nullptr);

}  // namespace render
