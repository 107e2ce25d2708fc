// Any bytes as a downloaded GIF: decoding gives nothing (with a reason) or frames within the
// limits, each a whole canvas of exactly width * height * 4 bytes with a positive delay.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/render/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const render::GifLimits limits{.maxSide = 512, .maxFrames = 50, .maxDecodedBytes = 16u * 1024u * 1024u};
  std::string error;
  const auto anim = render::DecodeGif(std::span<const uint8_t>(data, size), limits, &error);
  if (!anim) {
    if (error.empty()) {
      std::fprintf(stderr, "gif_decode_fuzz: refused without a reason\n");
      std::abort();
    }
    return 0;
  }
  if (anim->frames.empty() || static_cast<int>(anim->frames.size()) > limits.maxFrames) std::abort();
  for (const render::GifFrame& f : anim->frames) {
    if (f.picture.width != anim->width || f.picture.height != anim->height || !(f.delaySeconds > 0)) std::abort();
    if (f.picture.size != static_cast<size_t>(anim->width) * static_cast<size_t>(anim->height) * 4) {
      std::fprintf(stderr, "gif_decode_fuzz: a %dx%d frame with %zu bytes\n", anim->width, anim->height,
                   f.picture.size);
      std::abort();
    }
  }
  return 0;
}
