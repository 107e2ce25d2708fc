/*
 * Encodes a picture on a worker, writes it to a file if one was given, and then raises done_. The
 * results are plain fields without a lock, so they may be read only after done() is true or Wait()
 * has returned.
 */
#include "photo/png_write_job.h"

#include "platform/device/safe_file.h"
#include "platform/engine/time.h"
#include "platform/engine/worker.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"

namespace photo {

std::shared_ptr<PngWriteJob> PngWriteJob::Start(render::RgbaImage picture, std::filesystem::path file) {
  std::shared_ptr<PngWriteJob> job(new PngWriteJob());
  job->file_ = std::move(file);
  PngWriteJob* raw = job.get();  // the job outlives its worker: the destructor waits for it
  job->worker_ = engine::RunOnWorker([raw, picture = std::move(picture)] {
    raw->png_ = render::EncodePng(picture);
    if (raw->png_.empty()) {
      game_log::Error("photo: the picture could not be encoded as PNG");
    } else if (!raw->file_.empty()) {
      raw->written_ = device::WriteFileReplacing(raw->file_, raw->png_);
    }
    // Raised last, and after a failure too, so pollers do not hang; the release pairs with the
    // acquire in done() and makes png_ and written_ visible.
    raw->done_.store(true, std::memory_order_release);
  });
  return job;
}

void PngWriteJob::Wait() const {
  if (worker_.valid()) worker_.wait();
}

void PngWriteJob::WaitIfSimulated(engine::World& world) const {
  if (!done() && dynamic_cast<engine::SimulatedClock*>(&world.clock()) != nullptr) Wait();
}

PngWriteJob::~PngWriteJob() {
  if (worker_.valid()) worker_.wait();
}

}  // namespace photo
