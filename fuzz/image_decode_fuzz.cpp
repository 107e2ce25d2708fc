// Any bytes as a downloaded picture: decoding gives nothing (logged) or an RGBA picture whose
// sides are within the codec's cap and whose pixels are exactly width * height * 4 bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/log/log.h"
#include "platform/render/image_codec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game_log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto image = render::Decode(std::span<const uint8_t>(data, size));
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0 || image->width > render::kMaxDecodedSide ||
      image->height > render::kMaxDecodedSide) {
    std::fprintf(stderr, "image_decode_fuzz: decoded a %dx%d picture\n", image->width,
                 image->height);
    std::abort();
  }
  if (image->pixels.size() !=
      static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) {
    std::fprintf(stderr, "image_decode_fuzz: %dx%d picture with %zu bytes of pixels\n",
                 image->width, image->height, image->pixels.size());
    std::abort();
  }
  // Every pixel is readable: the last one touches the end of the buffer.
  (void)image->At(image->width - 1, image->height - 1);
  return 0;
}
