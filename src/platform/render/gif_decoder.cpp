#include "platform/render/gif_decoder.h"

#include <gif_lib.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace render {
namespace {

// The bytes are borrowed, and `at` never passes their end, so the subtraction in ReadFromMemory
// cannot wrap around.
struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// giflib calls this for its input. Near the end it gets fewer bytes than it wanted, for example 3
// when 10 are asked for and 3 remain, and giflib treats the short count as a read error. A
// negative request counts as zero, since the cast to size_t would make it huge.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  const size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), r->bytes.size() - r->at);
  std::memcpy(out, r->bytes.data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

// GifErrorString returns null for codes it does not know, and building a string from null is
// undefined, hence the numeric fallback.
std::string ErrorText(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "error " + std::to_string(code);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

// How many frames the file holds (at most `most`), counted without decoding their pixels, so
// that one block of memory is taken for all of them. A broken file counts what comes before
// the break (the decode stops there too).
int CountFrames(std::span<const uint8_t> bytes, int most) {
  MemoryReader reader{bytes};
  int openError = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, &ReadFromMemory, &openError));
  if (!gif) return 0;
  int frames = 0;
  const auto skipBlocks = [&](GifByteType* block, auto next) {
    while (block != nullptr)
      if (next(gif.get(), &block) == GIF_ERROR) return false;
    return true;
  };
  while (frames < most) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) break;
    int code = 0;
    GifByteType* block = nullptr;
    if (type == EXTENSION_RECORD_TYPE) {
      if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR || !skipBlocks(block, DGifGetExtensionNext)) break;
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif.get()) == GIF_ERROR || DGifGetCode(gif.get(), &code, &block) == GIF_ERROR) break;
      ++frames;
      if (!skipBlocks(block, DGifGetCodeNext)) break;
    } else {
      break;
    }
  }
  return frames;
}

// The frames' block. A large one is taken in whole huge pages where the system has them: the
// kernel then hands a new animation its memory a few faults at a time instead of one fault for
// every 4 KiB.
constexpr size_t kHugePage = size_t{2} << 20;

struct BlockFree {
  bool huge = false;
  void operator()(uint8_t* p) const {
    if (huge)
      ::operator delete(p, std::align_val_t(kHugePage));
    else
      ::operator delete(p);
  }
};
using Block = std::unique_ptr<uint8_t, BlockFree>;

Block TakeBlock(size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= kHugePage) {
    const size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    Block block(static_cast<uint8_t*>(::operator new(whole, std::align_val_t(kHugePage), std::nothrow)),
                BlockFree{true});
    if (block) madvise(block.get(), whole, MADV_HUGEPAGE);
    return block;
  }
#endif
  return Block(static_cast<uint8_t*>(::operator new(bytes, std::nothrow)), BlockFree{false});
}

// Frames shorter than this play at a tenth of a second, as browsers show them.
constexpr float kShortestDelay = 0.02f;
// Also used for a frame with no graphics control block. A delay of exactly 2 hundredths is kept; 0
// or 1 becomes this value.
constexpr float kDefaultDelay = 0.1f;

class Decoder {
 public:
  Decoder(GifFileType* gif, const GifLimits& limits, int framesInFile)
      : gif_(gif), limits_(limits), framesInFile_(std::max(framesInFile, 1)) {}

  std::optional<GifAnimation> Run(std::string& error) {
    const int w = gif_->SWidth, h = gif_->SHeight;
    if (w <= 0 || h <= 0 || w > limits_.maxSide || h > limits_.maxSide) {
      error = "a " + std::to_string(w) + "x" + std::to_string(h) + " canvas (the largest side taken is " +
              std::to_string(limits_.maxSide) + ")";
      return std::nullopt;
    }
    anim_.width = w;
    anim_.height = h;
    frameBytes_ = static_cast<size_t>(w) * h * 4;
    for (;;) {
      GifRecordType type = UNDEFINED_RECORD_TYPE;
      if (DGifGetRecordType(gif_, &type) == GIF_ERROR) return Fail(error, "a broken record");
      if (type == TERMINATE_RECORD_TYPE) break;
      if (type == EXTENSION_RECORD_TYPE) {
        if (!ReadExtension()) return Fail(error, "a broken extension");
      } else if (type == IMAGE_DESC_RECORD_TYPE) {
        if (!ReadFrame(error)) return std::nullopt;
      } else {
        return Fail(error, "an unknown record");
      }
    }
    if (delays_.empty()) return Fail(error, "no frame");
    // Each frame shares the one block: whichever is let go last frees it.
    const BlockFree free = block_.get_deleter();
    const std::shared_ptr<uint8_t> block(block_.release(), free);
    anim_.frames.reserve(delays_.size());
    for (size_t i = 0; i < delays_.size(); ++i) {
      SharedPicture picture{anim_.width, anim_.height, std::shared_ptr<const uint8_t>(block, block.get() + i * frameBytes_),
                            frameBytes_};
      anim_.frames.push_back({std::move(picture), delays_[i]});
    }
    return std::move(anim_);
  }

 private:
  // Adds giflib's own error when one is set. The empty optional lets Run return the call directly;
  // ReadFrame and ReadPixels use it just for the message.
  std::optional<GifAnimation> Fail(std::string& error, const char* what) {
    error = what;
    if (gif_->Error != 0) error += std::string(" (") + ErrorText(gif_->Error) + ")";
    return std::nullopt;
  }

  // An extension is a chain of sub-blocks, each starting with its length in block[0], and a null
  // block ends it. The whole chain has to be read even when its code is of no interest, or the
  // next record would start in the middle of it.
  bool ReadExtension() {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return false;
    bool netscape = false;
    bool first = true;
    while (block != nullptr) {
      if (code == GRAPHICS_EXT_FUNC_CODE && first && block[0] >= 4) {
        DGifExtensionToGCB(block[0], block + 1, &gcb_);
        haveGcb_ = true;
      } else if (code == APPLICATION_EXT_FUNC_CODE && first) {
        // The loop count comes in a later sub-block than the name, so this flag carries the match
        // over to the next turns of the loop.
        netscape = block[0] == 11 && std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
      } else if (netscape && block[0] >= 3 && block[1] == 1) {
        // Low byte first: a sub-block of 3, 1, 5, 0 gives 5, and 3, 1, 0, 1 gives 256.
        anim_.loopCount = block[2] | (block[3] << 8);
      }
      first = false;
      if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return false;
    }
    return true;
  }

  bool ReadFrame(std::string& error) {
    if (DGifGetImageDesc(gif_) == GIF_ERROR) {
      Fail(error, "a broken frame header");
      return false;
    }
    const GifImageDesc& d = gif_->Image;
    const size_t index = delays_.size();
    if (static_cast<int>(index) >= limits_.maxFrames) {
      error = "more than " + std::to_string(limits_.maxFrames) + " frames";
      return false;
    }
    const size_t frameBytes = frameBytes_;
    if ((index + 1) * frameBytes > limits_.maxDecodedBytes) {
      error = "frames that decode to more than " + std::to_string(limits_.maxDecodedBytes) + " bytes";
      return false;
    }
    if (d.Width <= 0 || d.Height <= 0 || d.Width > limits_.maxSide || d.Height > limits_.maxSide) {
      error = "a frame of " + std::to_string(d.Width) + "x" + std::to_string(d.Height);
      return false;
    }
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif_->SColorMap;
    if (map == nullptr) {
      error = "a frame without colours";
      return false;
    }
    // The frame's indices: in one go as giflib's own loop reads them, or in the four passes of
    // an interlaced frame.
    indices_.resize(static_cast<size_t>(d.Width) * d.Height);
    if (d.Interlace) {
      static constexpr int kStart[] = {0, 4, 2, 1};
      static constexpr int kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
          if (!ReadPixels(indices_.data() + static_cast<size_t>(y) * d.Width, d.Width, error)) return false;
    } else if (!ReadPixels(indices_.data(), d.Width * d.Height, error)) {
      return false;
    }
    const int disposal = haveGcb_ ? gcb_.DisposalMode : DISPOSAL_UNSPECIFIED;
    const int transparent = haveGcb_ ? gcb_.TransparentColor : NO_TRANSPARENT_COLOR;
    MakePalette(*map, transparent);

    if (!MakeRoomFor(index)) {
      error = block_ ? "more frames than the file holds" : "no memory for the frames";
      return false;
    }
    uint8_t* pixels = FramePixels(index);
    const bool covers = d.Left <= 0 && d.Top <= 0 && d.Left + d.Width >= anim_.width && d.Top + d.Height >= anim_.height;
    if (covers && !paletteHasHoles_) {
      ComposeWhole(d, pixels);  // every pixel is written: nothing beneath shows
    } else {
      const uint8_t* beneath = Canvas();
      if (beneath != nullptr)
        std::memcpy(pixels, beneath, frameBytes);
      else
        std::memset(pixels, 0, frameBytes);
      Compose(d, pixels);
    }
    const float delay = haveGcb_ ? static_cast<float>(gcb_.DelayTime) / 100.0f : kDefaultDelay;
    delays_.push_back(delay < kShortestDelay ? kDefaultDelay : delay);
    // What the next frame is drawn over.
    if (disposal == DISPOSE_BACKGROUND) {
      canvas_.assign(pixels, pixels + frameBytes);
      ClearRect(d, canvas_.data());
      canvasFrame_ = kOwnCanvas;
    } else if (disposal != DISPOSE_PREVIOUS) {
      canvasFrame_ = static_cast<int>(index);  // no copy: the frame itself
    }
    haveGcb_ = false;
    return true;
  }

  // Each call continues where the last one stopped in the stream, which is what lets the
  // interlaced branch read row by row.
  bool ReadPixels(GifByteType* out, int count, std::string& error) {
    if (DGifGetLine(gif_, out, count) == GIF_ERROR) {
      Fail(error, "broken picture data");
      return false;
    }
    return true;
  }

  // The canvas the next frame is drawn over; nullptr while it is still blank.
  const uint8_t* Canvas() {
    if (canvasFrame_ == kOwnCanvas) return canvas_.data();
    if (canvasFrame_ >= 0) return FramePixels(static_cast<size_t>(canvasFrame_));
    return nullptr;
  }

  uint8_t* FramePixels(size_t index) { return block_.get() + index * frameBytes_; }

  // The block holds the frames the file was counted to have (within the limits); the decode
  // reads the same records, so it never finds more.
  bool MakeRoomFor(size_t index) {
    if (!block_) {
      capacity_ = std::min(framesInFile_, std::max<size_t>(limits_.maxDecodedBytes / frameBytes_, 1));
      block_ = TakeBlock(capacity_ * frameBytes_);
    }
    return block_ && index < capacity_;
  }

  // Each index's colour as one RGBA word; the transparent index and those beyond the colour
  // table leave what is beneath.
  void MakePalette(const ColorMapObject& map, int transparent) {
    paletteHasHoles_ = false;
    for (int i = 0; i < 256; ++i) {
      const bool hole = i >= map.ColorCount || i == transparent;
      hasColour_[i] = !hole;
      if (hole) {
        palette_[i] = 0;
        continue;
      }
      const GifColorType& c = map.Colors[i];
      const uint8_t rgba[4] = {c.Red, c.Green, c.Blue, 255};
      // Copied as bytes so that memory holds R, G, B, A in that order whatever the machine's
      // endianness.
      std::memcpy(&palette_[i], rgba, 4);
    }
    // A hole matters only if some pixel uses it. A frame that declares a transparent index without
    // using it can still take the quick paths in ReadFrame and Compose.
    for (int i = 0; i < 256 && !paletteHasHoles_; ++i) paletteHasHoles_ = !hasColour_[i] && UsesIndex(i);
  }

  // Whether the frame uses index i (only asked for the few holes of a palette).
  bool UsesIndex(int i) const {
    return std::find(indices_.begin(), indices_.end(), static_cast<GifByteType>(i)) != indices_.end();
  }

  // Frames may reach past the canvas; what lies outside is cut off.
  void Compose(const GifImageDesc& d, uint8_t* pixels) const {
    const int x0 = std::max(d.Left, 0), y0 = std::max(d.Top, 0);
    const int x1 = std::min(d.Left + d.Width, anim_.width), y1 = std::min(d.Top + d.Height, anim_.height);
    if (x1 <= x0) return;
    for (int y = y0; y < y1; ++y) {
      const GifByteType* src = indices_.data() + static_cast<size_t>(y - d.Top) * d.Width + (x0 - d.Left);
      uint8_t* dst = pixels + (static_cast<size_t>(y) * anim_.width + x0) * 4;
      const int n = x1 - x0;
      if (!paletteHasHoles_) {
        for (int x = 0; x < n; ++x) std::memcpy(dst + 4 * x, &palette_[src[x]], 4);
      } else {
        for (int x = 0; x < n; ++x)
          if (hasColour_[src[x]]) std::memcpy(dst + 4 * x, &palette_[src[x]], 4);
      }
    }
  }

  // A frame that covers the canvas with colours only: its memory is written once, not first
  // cleared and then written again.
  void ComposeWhole(const GifImageDesc& d, uint8_t* pixels) const {
    const auto width = static_cast<size_t>(anim_.width);
    for (int y = 0; y < anim_.height; ++y) {
      const GifByteType* src = indices_.data() + static_cast<size_t>(y - d.Top) * d.Width - d.Left;
      uint8_t* dst = pixels + static_cast<size_t>(y) * width * 4;
      for (size_t x = 0; x < width; ++x) std::memcpy(dst + 4 * x, &palette_[src[x]], 4);
    }
  }

  void ClearRect(const GifImageDesc& d, uint8_t* pixels) const {
    const int x0 = std::max(d.Left, 0), y0 = std::max(d.Top, 0);
    const int x1 = std::min(d.Left + d.Width, anim_.width), y1 = std::min(d.Top + d.Height, anim_.height);
    for (int y = y0; y < y1; ++y)
      std::memset(pixels + (static_cast<size_t>(y) * anim_.width + x0) * 4, 0,
                  static_cast<size_t>(std::max(x1 - x0, 0)) * 4);
  }

  // Both markers are negative so that zero and up can be positions in anim_.frames.
  static constexpr int kBlankCanvas = -1;
  static constexpr int kOwnCanvas = -2;

  GifFileType* gif_;
  GifLimits limits_;
  size_t framesInFile_;
  GifAnimation anim_;
  size_t frameBytes_ = 0;
  Block block_;            // every frame's pixels, one after another
  size_t capacity_ = 0;    // frames the block has room for
  std::vector<float> delays_;  // of the frames decoded so far
  // The canvas beneath the next frame: blank, a decoded frame (no copy), or canvas_ after a
  // frame that cleared its rectangle.
  int canvasFrame_ = kBlankCanvas;
  // Meaningful only while canvasFrame_ is kOwnCanvas.
  std::vector<uint8_t> canvas_;
  // Palette indices of the current frame, row by row in its own width, not the canvas's. The
  // buffer is reused between frames.
  std::vector<GifByteType> indices_;
  uint32_t palette_[256] = {};
  bool hasColour_[256] = {};
  bool paletteHasHoles_ = false;
  GraphicsControlBlock gcb_{};
  bool haveGcb_ = false;
};

}  // namespace

std::optional<GifAnimation> DecodeGif(std::span<const uint8_t> bytes, const GifLimits& limits, std::string* error) {
  std::string why;
  std::optional<GifAnimation> result;
  if (bytes.size() < 6 || (std::memcmp(bytes.data(), "GIF87a", 6) != 0 && std::memcmp(bytes.data(), "GIF89a", 6) != 0)) {
    why = "not a GIF";
  } else {
    MemoryReader reader{bytes};
    int openError = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, &ReadFromMemory, &openError));
    if (!gif) {
      why = std::string("not a readable GIF (") + ErrorText(openError) + ")";
    } else {
      result = Decoder(gif.get(), limits, CountFrames(bytes, limits.maxFrames)).Run(why);
    }
  }
  if (!result && error != nullptr) *error = why;
  return result;
}

}  // namespace render
