#pragma once
// A promotion picture decoded on a worker thread: a picture of 2048 x 2048 takes tens of
// milliseconds to decode (and longer to re-encode), which the frame loop must not wait for. A
// timed task starts the job, waits until done() and takes the outcome on the main thread, where
// its reason is logged (the worker logs nothing).
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/image_codec.h"
#include "platform/render/rgba_image.h"

namespace engine {
class World;
}

namespace promo {

/// What a promotion picture may be: it is shown at a few hundred pixels, so a download that
/// says it is larger is refused from its header, before a decoder allocates it.
inline constexpr render::DecodeLimits kPromoPictureLimits{2048, 16u * 1024u * 1024u};

class PictureJob {
 public:
  struct Outcome {
    std::optional<render::RgbaImage> picture;
    /// Why there is no picture.
    std::string error;
    /// With `reencodeJpeg`: the picture as JPEG (empty when encoding failed).
    std::vector<uint8_t> jpeg;
  };

  /// Decodes `bytes` under kPromoPictureLimits; with `reencodeJpeg`, encodes the picture again
  /// as JPEG of `jpegQuality` there too. On a simulated clock (headless runs, tests) the work is
  /// done before this returns: those frames do not follow the wall clock the worker would run
  /// on, so a picture then shows after the same frames on every machine, however busy.
  [[nodiscard]] static std::shared_ptr<PictureJob> FromBytes(engine::World& world, std::string bytes,
                                                             bool reencodeJpeg = false, int jpegQuality = 75);
  /// Reads and decodes `file` under kPromoPictureLimits (on a simulated clock, at once).
  [[nodiscard]] static std::shared_ptr<PictureJob> FromFile(engine::World& world, std::filesystem::path file);
  /// Waits for the worker: the owner going away must not leave it decoding alone.
  ~PictureJob();
  PictureJob(const PictureJob&) = delete;
  PictureJob& operator=(const PictureJob&) = delete;

  [[nodiscard]] bool done() const { return done_.load(std::memory_order_acquire); }
  /// After done().
  [[nodiscard]] Outcome& outcome() { return outcome_; }

 private:
  PictureJob() = default;
  template <class Work>
  static std::shared_ptr<PictureJob> Start(engine::World& world, Work work);
  Outcome outcome_;
  std::atomic<bool> done_{false};
  std::future<void> worker_;
};

}  // namespace promo
