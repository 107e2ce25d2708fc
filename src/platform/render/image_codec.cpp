/*
 * Turns RGBA pictures into PNG or JPEG bytes in memory, and turns PNG or JPEG bytes or files back
 * into RGBA pictures. Encoding a JPEG wraps the pixels in an SDL surface and saves it through a
 * memory stream that appends to a vector, while PNG goes straight to the project's own writer and
 * reader. Decoding first parses the declared kind and size from the raw bytes, tests them against
 * the limits, and only then starts the decoder for that kind. Failures come back as an empty
 * vector or an empty optional; the reason is logged, or handed to the caller of a decode who
 * passes an error string.
 */
#include "platform/render/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

#include "platform/log/log.h"
#include "platform/render/png_reader.h"
#include "platform/render/png_writer.h"

namespace render {
namespace {

// Called on the JPEG paths only, since PNG does not go through SDL_image here. Concurrent first
// calls wait until one has finished the setup. A missing format is only logged, so the later load
// or save reports its own failure.
void InitCodecsOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(wanted) & wanted) != wanted)
      game_log::Warnf("image codec: not every picture format is available ({})", IMG_GetError());
  });
}

// SDL has no growing memory stream, and the encoders only know streams: this one appends to a
// vector so a picture can be encoded without touching the disk.
struct VectorStream {
  // Borrowed: the vector must outlive the stream, and closing the stream leaves it alone.
  std::vector<uint8_t>* out;
  Sint64 pos = 0;
};
VectorStream& StreamOf(SDL_RWops* rw) {
  return *static_cast<VectorStream*>(rw->hidden.unknown.data1);
}
Sint64 VectorSize(SDL_RWops* rw) { return static_cast<Sint64>(StreamOf(rw).out->size()); }
// Seeking past the end is allowed and does not grow the vector; the next write does. A target
// before the start fails and leaves the position as it was.
Sint64 VectorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  VectorStream& s = StreamOf(rw);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? s.pos
                                              : static_cast<Sint64>(s.out->size());
  if (base + offset < 0) return SDL_SetError("seek before the start");
  s.pos = base + offset;
  return s.pos;
}
// The stream is write-only, so a reader sees an immediate end of data.
size_t VectorRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t VectorWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  VectorStream& s = StreamOf(rw);
  const size_t bytes = size * count;
  const auto at = static_cast<size_t>(s.pos);
  // Grows only when the write passes the end, so writing after a seek back overwrites in place.
  // With 4 bytes held and the position at 10, a 3-byte write resizes to 13 and bytes 4 to 9 become
  // zero.
  if (s.out->size() < at + bytes) s.out->resize(at + bytes);
  std::memcpy(s.out->data() + at, data, bytes);
  s.pos += static_cast<Sint64>(bytes);
  return count;
}
int VectorClose(SDL_RWops* rw) {
  // The VectorStream goes first, because its pointer is stored inside the SDL_RWops that the next
  // line frees.
  delete &StreamOf(rw);
  SDL_FreeRW(rw);
  return 0;
}

// The caller must close the result through SDL, which reaches VectorClose; that is what releases
// both the stream and its state.
SDL_RWops* OpenVectorStream(std::vector<uint8_t>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->size = VectorSize;
  rw->seek = VectorSeek;
  rw->read = VectorRead;
  rw->write = VectorWrite;
  rw->close = VectorClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = new VectorStream{&out};
  return rw;
}

// The surface borrows the image's pixels without copying, so the image must stay alive and
// unchanged until the surface is freed. The length check matters because an encoder reads width *
// height * 4 bytes whatever the vector really holds. Null has already been logged.
SDL_Surface* WrapImage(const RgbaImage& image) {
  if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
    game_log::Error("image codec: nothing to encode (an empty or short picture)");
    return nullptr;
  }
  // The encoders only read the pixels, so the const_cast never leads to a write.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) game_log::Errorf("image codec: cannot wrap the picture ({})", SDL_GetError());
  return s;
}

// `save` must close the stream on success and failure alike, as nothing here does. It returns 0
// for success; anything else, or no output, drops partly written bytes so that callers never get a
// truncated picture.
template <class Save>
std::vector<uint8_t> Encode(const RgbaImage& image, const char* what, Save save) {
  InitCodecsOnce();
  std::vector<uint8_t> out;
  SDL_Surface* surface = WrapImage(image);
  if (!surface) return out;
  SDL_RWops* rw = OpenVectorStream(out);
  const int rc = rw ? save(surface, rw) : -1;
  SDL_FreeSurface(surface);
  if (rc != 0 || out.empty()) {
    game_log::Errorf("image codec: {} encoding failed ({})", what, IMG_GetError());
    out.clear();
  }
  return out;
}

// The caller checks the bounds, and `count` is at most 4 to fit the result. The bytes 0x07 0x80
// give 7 * 256 + 128 = 1920.
uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
  return value;
}

// The kind and size a picture declares in its header, read before any decoder sees it: the
// decoders allocate the whole surface from the header, so a 68-byte PNG that claims
// 20000 x 20000 would take 1.6 GB before a size check after decoding could refuse it. Only PNG
// and JPEG pass, so the loaders of every other format the image library knows (SVG, XCF, TGA,
// ...) never see a download.
std::optional<PictureHeader> ReadHeader(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of "IHDR", then 4
  // each for width and height.
  if (bytes.size() >= 24 && std::equal(kPngSignature, kPngSignature + 8, bytes.begin()) &&
      std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
    const uint32_t w = BigEndian(bytes, 16, 4), h = BigEndian(bytes, 20, 4);
    // A larger value would turn negative in the casts to int below. Zero passes here and is
    // refused by RefusalBeforeDecoding.
    if (w > INT32_MAX || h > INT32_MAX) return std::nullopt;
    return PictureHeader{true, static_cast<int>(w), static_cast<int>(h)};
  }
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  // JPEG: walk the marker segments up to the first start-of-frame, which holds the size.
  size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows these
      at += 2;
      continue;
    }
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame
    if (at + 4 > bytes.size()) return std::nullopt;
    const size_t length = BigEndian(bytes, at + 2, 2);
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie in the same range but are not frame headers, so their segments are skipped
    // like others.
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // The 7 bytes are the length itself (2), the sample precision (1), the height (2) and the
      // width (2). Height comes first, hence at + 5 for it and at + 7 for the width.
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      return PictureHeader{false, static_cast<int>(BigEndian(bytes, at + 7, 2)),
                           static_cast<int>(BigEndian(bytes, at + 5, 2))};
    }
    // The length counts its own two bytes but not the marker's two: a segment at 2 with length 16
    // puts the next marker at 20. As length is at least 2, the walk always moves forward.
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
  if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
    game_log::Error("image codec: nothing to encode (an empty or short picture)");
    return {};
  }
  std::string error;
  std::vector<uint8_t> png = WritePng(image, error);
  if (png.empty()) game_log::Errorf("image codec: PNG encoding failed ({})", error);
  return png;
}

std::vector<uint8_t> EncodeJpeg(const RgbaImage& image, int quality) {
  // Out-of-range qualities are pulled in rather than refused: 0 encodes as 1 and 250 as 100. The 1
  // passed to IMG_SaveJPG_RW makes it close the stream, as Encode requires.
  const int q = std::clamp(quality, 1, 100);
  return Encode(image, "JPEG",
                [q](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 1, q); });
}

std::optional<PictureHeader> ReadPictureHeader(std::span<const uint8_t> bytes) { return ReadHeader(bytes); }

// An empty result means the picture may be decoded. No pixel memory is taken to find out.
std::string RefusalBeforeDecoding(std::span<const uint8_t> bytes, const DecodeLimits& limits) {
  if (bytes.empty()) return "no bytes to decode";
  const std::optional<PictureHeader> declared = ReadHeader(bytes);
  if (!declared) return fmt::format("{} bytes that are not a PNG or JPEG with a readable size", bytes.size());
  // A caller's limit can tighten the built-in largest side but never raise it.
  const int side = std::min(limits.maxSide, kMaxDecodedSide);
  if (declared->width <= 0 || declared->height <= 0 || declared->width > side || declared->height > side)
    return fmt::format("refused a picture that says it is {}x{} (the largest side we take is {})", declared->width,
                       declared->height, side);
  // Widened before multiplying, so the product is not computed in int. A 1000x500 picture counts
  // as 2,000,000 bytes, shown as 1.9 MB.
  const auto decodedBytes = static_cast<std::size_t>(declared->width) * static_cast<std::size_t>(declared->height) * 4;
  if (decodedBytes > limits.maxBytes)
    return fmt::format("refused a picture that says it is {}x{} ({:.1f} MB decoded; we take {:.1f} MB at most)",
                       declared->width, declared->height, static_cast<double>(decodedBytes) / (1024.0 * 1024.0),
                       static_cast<double>(limits.maxBytes) / (1024.0 * 1024.0));
  return {};
}

std::optional<RgbaImage> Decode(std::span<const uint8_t> bytes, const DecodeLimits& limits, std::string* error) {
  // The reason goes to one place only: the caller's string when given, otherwise the log.
  const auto fail = [error](std::string why) -> std::optional<RgbaImage> {
    if (error != nullptr) {
      *error = std::move(why);
    } else {
      game_log::Warn("image codec: " + why);
    }
    return std::nullopt;
  };
  if (std::string refusal = RefusalBeforeDecoding(bytes, limits); !refusal.empty()) return fail(std::move(refusal));
  // Dereferencing is valid because an empty refusal means the same bytes already gave a header.
  const PictureHeader declared = *ReadHeader(bytes);
  if (declared.png) {
    // libpng directly, with handlers of our own: through the image library it would write its
    // own lines to standard error.
    RgbaImage image;
    std::string why;
    if (!ReadPng(bytes, image, why)) return fail("not a picture we can read (" + why + ")");
    return image;
  }
  InitCodecsOnce();
  // The stream reads `bytes` in place, and IMG_LoadJPG_RW leaves it open, so it is closed here
  // whether or not the load worked.
  SDL_RWops* rw =
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
  SDL_Surface* loaded = nullptr;
  if (rw) {
    loaded = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
  }
  if (!loaded) return fail(std::string("not a picture we can read (") + IMG_GetError() + ")");
  if (loaded->w != declared.width || loaded->h != declared.height) {
    // A later frame header than the one read: the limits held only for the first.
    const std::string why = fmt::format("refused a {}x{} picture whose header said {}x{}", loaded->w, loaded->h,
                                        declared.width, declared.height);
    SDL_FreeSurface(loaded);
    return fail(why);
  }
  // RGBA32 means the byte order R, G, B, A in memory on any machine, which is the layout RgbaImage
  // is filled with.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail(std::string("cannot convert the picture (") + SDL_GetError() + ")");
  RgbaImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  // Copied row by row because a surface's pitch may be larger than width * 4, while the result has
  // no padding between rows.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.pixels.data() + y * row, src + static_cast<size_t>(y) * rgba->pitch, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

std::optional<RgbaImage> DecodeFile(const std::filesystem::path& file, const DecodeLimits& limits,
                                    std::string* error) {
  std::string why;
  std::optional<RgbaImage> image;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot open " + file.string();
  } else {
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Passing `why` keeps Decode from logging, so a failure yields a single message that also
    // names the file. An empty file fails here as having no bytes to decode.
    image = Decode(bytes, limits, &why);
    if (!image) why = file.string() + " is not a readable picture: " + why;
  }
  if (image) return image;
  if (error != nullptr) {
    *error = std::move(why);
  } else {
    game_log::Warn("image codec: " + why);
  }
  return std::nullopt;
}

}  // namespace render
