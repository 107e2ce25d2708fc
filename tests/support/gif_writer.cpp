/*
 * Builds an animated GIF in memory with giflib. MakeGif declares the screen with a shared palette,
 * adds the looping extension, then writes a control block, an image descriptor and pixel rows for
 * each frame, while WriteToString collects the bytes giflib puts out. One success flag runs
 * through the steps, so after a failure the remaining writes are skipped and the caller gets an
 * empty string instead of half a file.
 */
#include "support/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <vector>

namespace test_support {
namespace {

// UserData is the string given to EGifOpen, which must outlive the handle. giflib takes any return
// value other than the length asked for as a failed write.
int WriteToString(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
  return length;
}

}  // namespace

std::string MakeGif(const GifSpec& spec) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, &WriteToString, &error);
  if (gif == nullptr) return {};
  std::vector<GifColorType> colours(256);
  for (int i = 0; i < 256; ++i)
    colours[i] = GifColorType{static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                              static_cast<GifByteType>((i * 7) & 255)};
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  const int fw = spec.frameWidth > 0 ? spec.frameWidth : spec.width;
  const int fh = spec.frameHeight > 0 ? spec.frameHeight : spec.height;
  bool ok = map != nullptr && EGifPutScreenDesc(gif, spec.width, spec.height, 8, 0, map) == GIF_OK;
  EGifSetGifVersion(gif, true);
  if (ok) {
    const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The count is stored low byte first: 300 becomes 44, 1.
    const GifByteType loop[] = {1, static_cast<GifByteType>(spec.loopCount & 255),
                                static_cast<GifByteType>((spec.loopCount >> 8) & 255)};
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof app, app) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  std::vector<GifByteType> row(static_cast<size_t>(fw));
  for (int f = 0; ok && f < spec.frames; ++f) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.DelayTime = spec.delayCentiseconds;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    const size_t n = EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, fw, fh, spec.interlace, nullptr) == GIF_OK;
    // Interlaced frames are written in the order of their four passes.
    std::vector<int> order;
    if (spec.interlace) {
      // Passes start at rows 0, 4, 2 and 1 with steps 8, 8, 4 and 2. Ten rows go out as 0 8, 4, 2
      // 6, 1 3 5 7 9.
      for (int start : {0, 4, 2, 1})
        for (int y = start; y < fh; y += start == 0 || start == 4 ? 8 : start == 2 ? 4 : 2) order.push_back(y);
    } else {
      for (int y = 0; y < fh; ++y) order.push_back(y);
    }
    const int square = std::max(fw / 4, 1);
    // The remainder keeps the square inside the frame, and the lower bound of 1 avoids dividing by
    // zero in tiny frames. At 64 by 64 the square is 16 wide and frame 1 puts it at (5, 3).
    const int sx = (f * 5) % std::max(fw - square, 1), sy = (f * 3) % std::max(fh - square, 1);
    for (int y : order) {
      if (!ok) break;
      for (int x = 0; x < fw; ++x) {
        const bool inSquare = x >= sx && x < sx + square && y >= sy && y < sy + square;
        // Stripes stay below 200, so index 255 belongs to the square alone.
        row[static_cast<size_t>(x)] = static_cast<GifByteType>(inSquare ? 255 : ((x / 8 + y / 8 + f) * 9) % 200);
      }
      ok = EGifPutLine(gif, row.data(), fw) == GIF_OK;
    }
  }
  GifFreeMapObject(map);
  // Closing writes the trailer and frees the handle, so it runs after failures too and its own
  // result counts.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  return ok ? out : std::string();
}

}  // namespace test_support
