#pragma once
// Pictures and sounds by resource path ("hair_pins/3" -> data/sprites/hair_pins/3.png),
// loaded once and cached. A missing path yields none and is logged once.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

struct Sprite {
  std::string path;          // resource path, e.g. "hair_pins/3"
  std::filesystem::path file;
  int width = 0;             // pixels
  int height = 0;
  float pixelsPerUnit = 100.0f;
  /// Filled by the drawing backend (a texture), opaque to game code.
  mutable std::shared_ptr<void> texture;
};

struct AudioClip {
  std::string path;          // resource path, e.g. "sounds/click1"
  std::filesystem::path file;
  float length = 0;          // seconds (from the WAV/OGG header when known)
  mutable std::shared_ptr<void> sample;
};

using SpriteRef = std::shared_ptr<const Sprite>;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class Resources {
 public:
  /// `dataDir` holds sprites/, sounds/, fonts/, scenes/, config/.
  explicit Resources(std::filesystem::path dataDir);

  [[nodiscard]] SpriteRef LoadSprite(std::string_view path);
  [[nodiscard]] AudioClipRef LoadAudioClip(std::string_view path);
  /// A sprite made at run time (a screen capture, a downloaded picture).
  [[nodiscard]] SpriteRef MakeSprite(std::string path, int width, int height, std::shared_ptr<void> texture);

  [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }
  /// The sounds found since `seen` (the count of them a caller already has), in the order they
  /// were first asked for; `seen` becomes the count now. The sound device loads a scene's
  /// sounds the frame the scene is read, instead of in the middle of a later frame.
  [[nodiscard]] std::vector<AudioClipRef> AudioClipsSince(size_t& seen) const;
  /// Every resource path that was asked for and did not exist (the end-to-end test reads it).
  [[nodiscard]] std::vector<std::string> MissingPaths() const;

 private:
  std::filesystem::path dataDir_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, SpriteRef> sprites_;
  std::unordered_map<std::string, AudioClipRef> clips_;
  std::vector<AudioClipRef> clipsInOrder_;
  std::unordered_set<std::string> missing_;
};

}  // namespace engine
