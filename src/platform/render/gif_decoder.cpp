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
    canvas_.assign(static_cast<size_t>(w) * h * 4, 0);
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
    const size_t frameBytes = canvas_.size();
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
    // The frame's indices, row by row (interlaced frames arrive in four passes).
    indices_.resize(static_cast<size_t>(d.Width) * d.Height);
    if (d.Interlace) {
      static constexpr int kStart[] = {0, 4, 2, 1};
      static constexpr int kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
          if (!ReadRow(y, d.Width, error)) return false;
    } else {
      for (int y = 0; y < d.Height; ++y)
        if (!ReadRow(y, d.Width, error)) return false;
    }
    const int disposal = haveGcb_ ? gcb_.DisposalMode : DISPOSAL_UNSPECIFIED;
    const int transparent = haveGcb_ ? gcb_.TransparentColor : NO_TRANSPARENT_COLOR;
    if (disposal == DISPOSE_PREVIOUS) previous_ = canvas_;
    Compose(d, *map, transparent);
    GifFrame frame;
    frame.picture.width = anim_.width;
    frame.picture.height = anim_.height;
    frame.picture.pixels = canvas_;
    const float delay = haveGcb_ ? static_cast<float>(gcb_.DelayTime) / 100.0f : kDefaultDelay;
    frame.delaySeconds = delay < kShortestDelay ? kDefaultDelay : delay;
    anim_.frames.push_back(std::move(frame));
    if (disposal == DISPOSE_BACKGROUND) ClearRect(d);
    if (disposal == DISPOSE_PREVIOUS) canvas_.swap(previous_);
    haveGcb_ = false;
    return true;
  }

  bool ReadRow(int y, int width, std::string& error) {
    if (DGifGetLine(gif_, indices_.data() + static_cast<size_t>(y) * width, width) == GIF_ERROR) {
      Fail(error, "broken picture data");
      return false;
    }
    return true;
  }

  // Frames may reach past the canvas; what lies outside is cut off.
  void Compose(const GifImageDesc& d, const ColorMapObject& map, int transparent) {
    const int x0 = std::max(d.Left, 0), y0 = std::max(d.Top, 0);
    const int x1 = std::min(d.Left + d.Width, anim_.width), y1 = std::min(d.Top + d.Height, anim_.height);
    const GifColorType* colours = map.Colors;
    const int count = map.ColorCount;
    for (int y = y0; y < y1; ++y) {
      const GifByteType* src = indices_.data() + static_cast<size_t>(y - d.Top) * d.Width + (x0 - d.Left);
      uint8_t* dst = canvas_.data() + (static_cast<size_t>(y) * anim_.width + x0) * 4;
      for (int x = x0; x < x1; ++x, ++src, dst += 4) {
        const int index = *src;
        if (index == transparent || index >= count) continue;
        const GifColorType& c = colours[index];
        dst[0] = c.Red;
        dst[1] = c.Green;
        dst[2] = c.Blue;
        dst[3] = 255;
      }
    }
  }

  void ClearRect(const GifImageDesc& d) {
    const int x0 = std::max(d.Left, 0), y0 = std::max(d.Top, 0);
    const int x1 = std::min(d.Left + d.Width, anim_.width), y1 = std::min(d.Top + d.Height, anim_.height);
    for (int y = y0; y < y1; ++y)
      std::memset(canvas_.data() + (static_cast<size_t>(y) * anim_.width + x0) * 4, 0,
                  static_cast<size_t>(std::max(x1 - x0, 0)) * 4);
  }

  GifFileType* gif_;
  GifLimits limits_;
  GifAnimation anim_;
  std::vector<uint8_t> canvas_, previous_;
  std::vector<GifByteType> indices_;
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
