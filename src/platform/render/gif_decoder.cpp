#include "platform/render/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace render {
namespace {

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  const size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), r->bytes.size() - r->at);
  std::memcpy(out, r->bytes.data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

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

// Frames shorter than this play at a tenth of a second, as browsers show them.
constexpr float kShortestDelay = 0.02f;
constexpr float kDefaultDelay = 0.1f;

class Decoder {
 public:
  Decoder(GifFileType* gif, const GifLimits& limits) : gif_(gif), limits_(limits) {}

  std::optional<GifAnimation> Run(std::string& error) {
    const int w = gif_->SWidth, h = gif_->SHeight;
    if (w <= 0 || h <= 0 || w > limits_.maxSide || h > limits_.maxSide) {
      error = "a " + std::to_string(w) + "x" + std::to_string(h) + " canvas (the largest side taken is " +
              std::to_string(limits_.maxSide) + ")";
      return std::nullopt;
    }
    anim_.width = w;
    anim_.height = h;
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
    if (anim_.frames.empty()) return Fail(error, "no frame");
    return std::move(anim_);
  }

 private:
  std::optional<GifAnimation> Fail(std::string& error, const char* what) {
    error = what;
    if (gif_->Error != 0) error += std::string(" (") + ErrorText(gif_->Error) + ")";
    return std::nullopt;
  }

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
        netscape = block[0] == 11 && std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
      } else if (netscape && block[0] >= 3 && block[1] == 1) {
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
    if (static_cast<int>(anim_.frames.size()) >= limits_.maxFrames) {
      error = "more than " + std::to_string(limits_.maxFrames) + " frames";
      return false;
    }
    const size_t frameBytes = static_cast<size_t>(anim_.width) * anim_.height * 4;
    if ((anim_.frames.size() + 1) * frameBytes > limits_.maxDecodedBytes) {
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

    GifFrame frame;
    frame.picture.width = anim_.width;
    frame.picture.height = anim_.height;
    std::vector<uint8_t>& pixels = frame.picture.pixels;
    const bool covers = d.Left <= 0 && d.Top <= 0 && d.Left + d.Width >= anim_.width && d.Top + d.Height >= anim_.height;
    if (covers && !paletteHasHoles_) {
      ComposeWhole(d, pixels, frameBytes);  // every pixel is written: nothing beneath shows
    } else {
      const std::vector<uint8_t>* beneath = Canvas();
      if (beneath != nullptr)
        pixels = *beneath;
      else
        pixels.assign(frameBytes, 0);
      Compose(d, pixels);
    }
    const float delay = haveGcb_ ? static_cast<float>(gcb_.DelayTime) / 100.0f : kDefaultDelay;
    frame.delaySeconds = delay < kShortestDelay ? kDefaultDelay : delay;
    anim_.frames.push_back(std::move(frame));
    // What the next frame is drawn over.
    if (disposal == DISPOSE_BACKGROUND) {
      canvas_ = anim_.frames.back().picture.pixels;
      ClearRect(d, canvas_);
      canvasFrame_ = kOwnCanvas;
    } else if (disposal != DISPOSE_PREVIOUS) {
      canvasFrame_ = static_cast<int>(anim_.frames.size()) - 1;  // no copy: the frame itself
    }
    haveGcb_ = false;
    return true;
  }

  bool ReadPixels(GifByteType* out, int count, std::string& error) {
    if (DGifGetLine(gif_, out, count) == GIF_ERROR) {
      Fail(error, "broken picture data");
      return false;
    }
    return true;
  }

  // The canvas the next frame is drawn over; nullptr while it is still blank.
  const std::vector<uint8_t>* Canvas() const {
    if (canvasFrame_ == kOwnCanvas) return &canvas_;
    if (canvasFrame_ >= 0) return &anim_.frames[static_cast<size_t>(canvasFrame_)].picture.pixels;
    return nullptr;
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
      std::memcpy(&palette_[i], rgba, 4);
    }
    for (int i = 0; i < 256 && !paletteHasHoles_; ++i) paletteHasHoles_ = !hasColour_[i] && UsesIndex(i);
  }

  // Whether the frame uses index i (only asked for the few holes of a palette).
  bool UsesIndex(int i) const {
    return std::find(indices_.begin(), indices_.end(), static_cast<GifByteType>(i)) != indices_.end();
  }

  // Frames may reach past the canvas; what lies outside is cut off.
  void Compose(const GifImageDesc& d, std::vector<uint8_t>& pixels) const {
    const int x0 = std::max(d.Left, 0), y0 = std::max(d.Top, 0);
    const int x1 = std::min(d.Left + d.Width, anim_.width), y1 = std::min(d.Top + d.Height, anim_.height);
    if (x1 <= x0) return;
    for (int y = y0; y < y1; ++y) {
      const GifByteType* src = indices_.data() + static_cast<size_t>(y - d.Top) * d.Width + (x0 - d.Left);
      uint8_t* dst = pixels.data() + (static_cast<size_t>(y) * anim_.width + x0) * 4;
      const int n = x1 - x0;
      if (!paletteHasHoles_) {
        for (int x = 0; x < n; ++x) std::memcpy(dst + 4 * x, &palette_[src[x]], 4);
      } else {
        for (int x = 0; x < n; ++x)
          if (hasColour_[src[x]]) std::memcpy(dst + 4 * x, &palette_[src[x]], 4);
      }
    }
  }

  // A frame that covers the canvas with colours only: its rows are coloured in one row buffer
  // kept across frames and appended to the picture, whose memory is written once, not first
  // cleared and then written again.
  void ComposeWhole(const GifImageDesc& d, std::vector<uint8_t>& pixels, size_t frameBytes) {
    const auto width = static_cast<size_t>(anim_.width);
    row_.resize(width);
    pixels.clear();
    pixels.reserve(frameBytes);
    for (int y = 0; y < anim_.height; ++y) {
      const GifByteType* src = indices_.data() + static_cast<size_t>(y - d.Top) * d.Width - d.Left;
      for (size_t x = 0; x < width; ++x) row_[x] = palette_[src[x]];
      const auto* bytes = reinterpret_cast<const uint8_t*>(row_.data());
      pixels.insert(pixels.end(), bytes, bytes + width * 4);
    }
  }

  void ClearRect(const GifImageDesc& d, std::vector<uint8_t>& pixels) const {
    const int x0 = std::max(d.Left, 0), y0 = std::max(d.Top, 0);
    const int x1 = std::min(d.Left + d.Width, anim_.width), y1 = std::min(d.Top + d.Height, anim_.height);
    for (int y = y0; y < y1; ++y)
      std::memset(pixels.data() + (static_cast<size_t>(y) * anim_.width + x0) * 4, 0,
                  static_cast<size_t>(std::max(x1 - x0, 0)) * 4);
  }

  static constexpr int kBlankCanvas = -1;
  static constexpr int kOwnCanvas = -2;

  GifFileType* gif_;
  GifLimits limits_;
  GifAnimation anim_;
  // The canvas beneath the next frame: blank, a decoded frame (no copy), or canvas_ after a
  // frame that cleared its rectangle.
  int canvasFrame_ = kBlankCanvas;
  std::vector<uint8_t> canvas_;
  std::vector<GifByteType> indices_;
  std::vector<uint32_t> row_;  // one row of colours, reused by every frame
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
      result = Decoder(gif.get(), limits).Run(why);
    }
  }
  if (!result && error != nullptr) *error = why;
  return result;
}

}  // namespace render
