#pragma once
// The animated-picture player: loads a GIF file, decodes its frames with their delays and plays
// them in its raw-picture component.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/raw_image.h"
#include "platform/engine/resources.h"

namespace promo {

/// One decoded frame: a picture and how long it shows.
struct GifTexture {
  engine::SpriteRef m_texture2d;
  float m_delaySec = 0.1f;
};

class UniGifImage final : public engine::Behaviour {
  GAME_COMPONENT(UniGifImage)
 public:
  /// Where the frames are shown (this object's own one when not set).
  engine::Ref<engine::RawImage> m_rawImage;

  using Loaded = std::function<void(const std::vector<GifTexture>& frames)>;
  /// Loads and plays the GIF at `path`. `onLoaded` runs with the frames once they play; it does
  /// not run when the file cannot be read or decoded (logged).
  void SetGifFromFile(std::string path, Loaded onLoaded);
  [[nodiscard]] bool isLoading() const { return loading_; }
  [[nodiscard]] const std::vector<GifTexture>& frames() const { return frames_; }
  [[nodiscard]] int loopCount() const { return loopCount_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] size_t currentFrame() const { return current_; }

  /// Largest GIF file read.
  static constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Task Load(std::string path, Loaded onLoaded);
  void Show(size_t frame);
  std::vector<GifTexture> frames_;
  bool loading_ = false;
  int loopCount_ = 0;
  int loopsPlayed_ = 0;
  int width_ = 0, height_ = 0;
  size_t current_ = 0;
  float shownFor_ = 0;
};

}  // namespace promo
