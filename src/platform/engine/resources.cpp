/*
 * Turns resource paths into shared sprite and sound records: it checks the path text, looks for a
 * file under the data directory and reads just enough of its header for the pixel size or playing
 * time. Pixels and samples are not decoded here. Both loaders try the same steps in order: success
 * cache, failure set, path check, disk. The caches, the failure set and the ordered clip list
 * share one mutex, which a loader holds through its file reads, so a slow load makes other callers
 * wait.
 */
#include "platform/engine/resources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/log/log.h"

namespace engine {

namespace {

// Each byte is widened before the shift; left alone it would promote to int, where 0x80 or more
// shifted by 24 does not fit. Bytes 00 00 01 00 give 256.
uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t LittleEndian32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint64_t LittleEndian64(const unsigned char* p) {
  return uint64_t{LittleEndian32(p)} | (uint64_t{LittleEndian32(p + 4)} << 32);
}

// Resource paths come from scene files: they name something under data/, never outside it.
bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    return false;
  size_t start = 0;
  // Walks the segments between slashes; min turns npos into the path's end, so the last segment is
  // checked too. "a/../b" is refused at its second segment, while "a..b" passes because only a
  // whole ".." segment counts.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return path.find('\0') == std::string_view::npos;
}

// Width and height from the IHDR chunk, which a valid PNG always has first.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  // Signature (8 bytes), chunk length (4), chunk type at 12, width at 16, height at 20.
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
    why = "too short for a PNG header";
    return false;
  }
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) {
    why = "not a PNG file";
    return false;
  }
  if (std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR") {
    why = "PNG without an IHDR chunk first";
    return false;
  }
  const uint32_t w = BigEndian32(head.data() + 16), h = BigEndian32(head.data() + 20);
  // The upper bound also keeps the casts to int in range. The outputs are written only after the
  // last check, so a failed call leaves them untouched.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) {
    why = "PNG size out of range";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Length of a PCM WAV: the data chunk's size over the byte rate of its fmt chunk.
float WavLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
  if (std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<const char*>(riff.data() + 8), 4) != "WAVE")
    return 0;
  uint32_t byteRate = 0;
  // The cap ends the walk through a malformed file made of endless tiny chunks.
  for (int chunks = 0; chunks < 64; ++chunks) {
    std::array<unsigned char, 8> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return 0;
    const std::string_view id(reinterpret_cast<const char*>(head.data()), 4);
    const uint32_t size = LittleEndian32(head.data() + 4);
    if (id == "fmt " && size >= 16) {
      std::array<unsigned char, 16> fmt{};
      if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0;
      byteRate = LittleEndian32(fmt.data() + 8);
      // 16 bytes of the chunk are already consumed, and RIFF pads odd chunks to an even length:
      // size 18 skips 2 more, size 19 skips 4.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      // A data chunk met before any fmt chunk leaves the rate at 0 and the length unknown. 176400
      // bytes at 88200 per second give 2 seconds.
      return byteRate > 0 ? static_cast<float>(static_cast<double>(size) / byteRate) : 0.0f;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  return 0;
}

// Length of an Ogg Vorbis file: the last page's granule position over the sample rate of the
// identification header. Unknown (0) when either cannot be read.
float OggLength(const std::filesystem::path& file) {
  // Opened at the end so that tellg yields the size; a failed open yields -1 and leaves with the
  // files that are too short.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size < 64) return 0;
  std::vector<unsigned char> head(64);
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(head.data()), 64)) return 0;
  if (std::string_view(reinterpret_cast<const char*>(head.data()), 4) != "OggS") return 0;
  const size_t segments = head[26];
  // The page header is 27 bytes plus one per segment: with one segment the packet starts at 28 and
  // its sample rate at 40.
  const size_t packet = 27 + segments;
  if (packet + 16 > head.size()) return 0;
  if (head[packet] != 1 ||
      std::string_view(reinterpret_cast<const char*>(head.data() + packet + 1), 6) != "vorbis")
    return 0;
  const uint32_t rate = LittleEndian32(head.data() + packet + 12);
  if (rate == 0) return 0;
  // An Ogg page is at most 65307 bytes, so this tail is long enough to hold a whole final page.
  const std::streamoff tail = std::min<std::streamoff>(size, 65536);
  std::vector<unsigned char> end(static_cast<size_t>(tail));
  in.seekg(size - tail);
  if (!in.read(reinterpret_cast<char*>(end.data()), tail)) return 0;
  // Scans backwards, so the first match is the last page. The decrement follows the test: the
  // first index is size - 15, and the granule's 8 bytes still end inside the buffer.
  for (size_t i = end.size() >= 14 ? end.size() - 14 : 0; i-- > 0;)
    if (end[i] == 'O' && end[i + 1] == 'g' && end[i + 2] == 'g' && end[i + 3] == 'S') {
      const uint64_t granule = LittleEndian64(end.data() + i + 6);
      return static_cast<float>(static_cast<double>(granule) / rate);
    }
  return 0;
}

}  // namespace

Resources::Resources(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

SpriteRef Resources::LoadSprite(std::string_view path) {
  if (path.empty()) return nullptr;  // an unset sprite field: nothing to show, nothing to report
  std::lock_guard lock(mutex_);
  const std::string key(path);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  // A failure sticks for the life of this object: a file added later under the same path is not
  // noticed. The prefix keeps a missing sprite from hiding a sound of the same name.
  if (missing_.count("sprite:" + key)) return nullptr;
  auto missing = [&](std::string_view why) {
    missing_.insert("sprite:" + key);
    game_log::Errorf("Resources: sprite '{}' {}", key, why);
    return nullptr;
  };
  if (!IsSafeResourcePath(key)) return missing("refused: resource paths stay inside data/");
  const std::filesystem::path file = dataDir_ / "sprites" / (key + ".png");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return missing("not found (" + file.string() + ")");
  auto sprite = std::make_shared<Sprite>();
  std::string why;
  if (!ReadPngSize(file, sprite->width, sprite->height, why))
    return missing("unreadable: " + why + " (" + file.string() + ")");
  sprite->path = key;
  sprite->file = file;
  sprites_.emplace(key, sprite);
  return sprite;
}

AudioClipRef Resources::LoadAudioClip(std::string_view path) {
  if (path.empty()) return nullptr;
  std::lock_guard lock(mutex_);
  const std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  if (missing_.count("sound:" + key)) return nullptr;
  auto missing = [&](std::string_view why) {
    missing_.insert("sound:" + key);
    game_log::Errorf("Resources: sound '{}' {}", key, why);
    return nullptr;
  };
  if (!IsSafeResourcePath(key)) return missing("refused: resource paths stay inside data/");
  // Sounds are named both ways in the game's content: "click1" and "sounds/click1".
  std::vector<std::filesystem::path> bases{dataDir_ / "sounds" / key};
  // "sounds/click1" is tried as sounds/sounds/click1 first, then as sounds/click1; for each base
  // .wav wins over .ogg.
  if (key.rfind("sounds/", 0) == 0) bases.push_back(dataDir_ / key);
  std::error_code ec;
  for (const auto& base : bases)
    for (const char* ext : {".wav", ".ogg"}) {
      std::filesystem::path file = base;
      file += ext;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      auto clip = std::make_shared<AudioClip>();
      clip->path = key;
      clip->file = file;
      // A length of 0 is not a failure: the clip is still cached and returned.
      clip->length = std::string_view(ext) == ".wav" ? WavLength(file) : OggLength(file);
      // Keyed by the path as asked, so "click1" and "sounds/click1" become two clips even when
      // they reach one file.
      clips_.emplace(key, clip);
      clipsInOrder_.push_back(clip);
      return clip;
    }
  return missing("not found (" + bases.front().string() + ".wav or .ogg)");
}

// Touches no member, hence no lock; the result is not cached, so LoadSprite will not find it by
// this path.
SpriteRef Resources::MakeSprite(std::string path, int width, int height,
                                std::shared_ptr<void> texture) {
  auto sprite = std::make_shared<Sprite>();
  sprite->path = std::move(path);
  sprite->width = width;
  sprite->height = height;
  sprite->texture = std::move(texture);
  return sprite;
}

std::vector<AudioClipRef> Resources::AudioClipsSince(size_t& seen) const {
  std::lock_guard lock(mutex_);
  // The clip list only grows, so a count works as a bookmark: with 5 clips, seen = 2 returns the
  // last 3 and becomes 5.
  const size_t from = std::min(seen, clipsInOrder_.size());
  seen = clipsInOrder_.size();
  return {clipsInOrder_.begin() + static_cast<std::ptrdiff_t>(from), clipsInOrder_.end()};
}

std::vector<std::string> Resources::MissingPaths() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  // Cuts at the first colon, which ends the kind prefix, so a colon within the path survives.
  // Refused and unreadable paths are listed too.
  for (const std::string& entry : missing_) out.push_back(entry.substr(entry.find(':') + 1));
  // Sorting gives the unordered set a stable order and brings together a path that failed both as
  // sprite and as sound, which unique then reduces to one.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace engine
