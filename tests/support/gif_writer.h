#pragma once
// GIF files made in memory for tests and benchmarks: a moving square over stripes, so every
// frame differs, with sizes, frame counts and delays chosen by the caller (hostile ones too).
#include <string>

namespace test_support {

struct GifSpec {
  /// The canvas (logical screen) the file declares.
  int width = 64;
  int height = 64;
  /// The size of each frame placed at the top left; 0 means the whole canvas.
  int frameWidth = 0;
  int frameHeight = 0;
  int frames = 3;
  /// Hundredths of a second per frame.
  int delayCentiseconds = 10;
  /// 0: play for ever; written as the usual looping extension.
  int loopCount = 0;
  bool interlace = false;
};

/// The bytes of a GIF as `spec` says; empty when giflib refused to write it.
[[nodiscard]] std::string MakeGif(const GifSpec& spec);

}  // namespace test_support
