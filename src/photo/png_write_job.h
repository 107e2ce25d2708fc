#pragma once
// PNG encoding and writing of a screen-sized picture on a worker thread: a 1920x1080 frame
// takes tens of milliseconds to encode, which the frame loop must not wait for. The main
// thread polls done() from a timed task and takes the outcome there.
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "platform/render/rgba_image.h"

namespace engine {
class World;
}

namespace photo {

class PngWriteJob {
 public:
  /// Encodes `picture`; with a `file`, writes it there through a temporary and a rename.
  [[nodiscard]] static std::shared_ptr<PngWriteJob> Start(render::RgbaImage picture, std::filesystem::path file = {});
  /// Waits for the worker (the owner going away must not leave it writing alone).
  ~PngWriteJob();
  PngWriteJob(const PngWriteJob&) = delete;
  PngWriteJob& operator=(const PngWriteJob&) = delete;

  [[nodiscard]] bool done() const { return done_.load(std::memory_order_acquire); }
  /// Blocks until the worker is done.
  void Wait() const;
  /// Blocks until done when `world` runs on a simulated clock: its frames do not follow the
  /// wall clock the worker runs on, so waiting by frames would make the photo come after as
  /// many frames as the machine is fast. On a real clock it returns at once.
  void WaitIfSimulated(engine::World& world) const;
  /// After done(): the encoded bytes (empty when encoding failed) and whether the file, if
  /// one was asked for, is in place.
  [[nodiscard]] const std::vector<uint8_t>& png() const { return png_; }
  [[nodiscard]] bool written() const { return written_; }
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  PngWriteJob() = default;
  std::filesystem::path file_;
  std::vector<uint8_t> png_;
  bool written_ = false;
  std::atomic<bool> done_{false};
  std::future<void> worker_;
};

}  // namespace photo
