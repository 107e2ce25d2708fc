#include "promo/picture_job.h"

#include <span>

#include "platform/engine/time.h"
#include "platform/engine/worker.h"
#include "platform/engine/world.h"

namespace promo {

template <class Work>
std::shared_ptr<PictureJob> PictureJob::Start(engine::World& world, Work work) {
  std::shared_ptr<PictureJob> job(new PictureJob());
  if (world.clock().IsSimulated()) {
    work(job->outcome_);
    job->done_.store(true, std::memory_order_release);
    return job;
  }
  PictureJob* raw = job.get();  // the job outlives its worker: the destructor waits for it
  // Where no thread can be had (a browser page) the picture is decoded here and now: a plain
  // std::async would leave the job waiting for a thread that never starts.
  job->worker_ = engine::RunOnWorker([raw, work = std::move(work)]() mutable {
    work(raw->outcome_);
    raw->done_.store(true, std::memory_order_release);
  });
  return job;
}

std::shared_ptr<PictureJob> PictureJob::FromBytes(engine::World& world, std::string bytes, bool reencodeJpeg,
                                                  int jpegQuality) {
  return Start(world, [bytes = std::move(bytes), reencodeJpeg, jpegQuality](Outcome& out) {
    const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    out.picture = render::Decode(view, kPromoPictureLimits, &out.error);
    if (out.picture && reencodeJpeg) out.jpeg = render::EncodeJpeg(*out.picture, jpegQuality);
  });
}

std::shared_ptr<PictureJob> PictureJob::FromFile(engine::World& world, std::filesystem::path file) {
  return Start(world, [file = std::move(file)](Outcome& out) {
    out.picture = render::DecodeFile(file, kPromoPictureLimits, &out.error);
  });
}

PictureJob::~PictureJob() {
  if (worker_.valid()) worker_.wait();
}

}  // namespace promo
