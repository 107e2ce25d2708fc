#include "app/scene_screenshots.h"

#include <cstdio>

#include "platform/autoplay/step_pictures.h"
#include "platform/device/safe_file.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/rgba_image.h"
#include "platform/render/screen.h"
#include "platform/render/screen_capture.h"

namespace app {
namespace {

// A capture whose pixels go back for the next capture once its picture is written (and no
// scene keeps it any longer).
std::shared_ptr<render::RgbaImage> ShareCaptureForScreenshot(render::RgbaImage capture) {
  return std::shared_ptr<render::RgbaImage>(new render::RgbaImage(std::move(capture)),
                                            [](render::RgbaImage* picture) {
                                              render::GiveBackCapturePixels(
                                                  std::move(picture->pixels));
                                              delete picture;
                                            });
}

}  // namespace

SceneScreenshots::SceneScreenshots(std::filesystem::path dir, engine::World& world,
                                   render::Screen& screen)
    : dir_(std::move(dir)), world_(world), screen_(screen) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) game_log::Errorf("screenshots: cannot make {} ({})", dir_.string(), ec.message());
  sceneLoaded_ = world_.scenes().sceneLoaded.Subscribe([this](const engine::Scene& scene) {
    due_.push_back(
        {scene.name, scene.handle, world_.time().unscaledTime() + kSecondsAfterLoad, 0, nullptr});
  });
  sceneLeft_ =
      world_.AddStageHook(engine::FrameStage::BeforeSceneChange, [this] { BeforeSceneChange(); });
}

SceneScreenshots::~SceneScreenshots() {
  sceneLoaded_.Reset();
  sceneLeft_.Reset();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();  // the writer finishes the queue first
  TakeOutcomes();
}

std::string SceneScreenshots::FileName(int index, std::string_view name) {
  std::string clean;
  for (char c : name.substr(0, 64)) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    clean.push_back(ok ? c : '_');
  }
  if (clean.empty()) clean = "scene";
  char number[16];
  std::snprintf(number, sizeof number, "%03d", index);
  return "scene_" + std::string(number) + "_" + clean + ".png";
}

void SceneScreenshots::Write(std::string_view name) {
  // Read before the toasts and overlays go on top of the frame.
  WritePicture(ShareCaptureForScreenshot(screen_.CaptureScreen()), name);
}

void SceneScreenshots::WriteKept(const Due& due) {
  game_log::Infof(
      "screenshots: scene '{}' was left after {} frame(s), before its picture was "
      "due; its last frame stands for it",
      due.name, due.framesSeen);
  WritePicture(due.lastFrame, due.name);
}

void SceneScreenshots::WritePicture(std::shared_ptr<const render::RgbaImage> picture,
                                    std::string_view name) {
  // Two pictures of the window's size waiting at most: a run that takes pictures faster
  // than they are written waits here rather than piling them up in memory.
  constexpr size_t kMostWaiting = 2;
  TakeOutcomes();
  std::unique_lock lock(mutex_);
  if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
  changed_.wait(lock, [this] { return queue_.size() < kMostWaiting; });
  queue_.push_back({std::move(picture), dir_ / FileName(next_++, name)});
  lock.unlock();
  changed_.notify_all();
}

void SceneScreenshots::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, nothing left
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    changed_.notify_all();
    // An empty capture or a failed encoding or write is logged where it happens.
    const std::vector<uint8_t> png = render::EncodePng(*job.picture);
    const bool ok = !png.empty() && device::WriteFileReplacing(job.file, png);
    job.picture.reset();
    lock.lock();
    --busy_;
    outcomes_.emplace_back(std::move(job.file), ok);
    changed_.notify_all();
  }
}

void SceneScreenshots::TakeOutcomes() {
  std::vector<std::pair<std::filesystem::path, bool>> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(outcomes_);
  }
  for (const auto& [file, ok] : done) {
    if (!ok) continue;
    ++written_;
    game_log::Infof("screenshots: {}", file.string());
  }
}

void SceneScreenshots::Flush() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
  }
  TakeOutcomes();
}

void SceneScreenshots::BeforeSceneChange() {
  // The old scene's objects still stand as the last frame left them: its picture is taken
  // now, once, for every picture of it that was not due yet.
  const int leaving = world_.scenes().GetActiveScene().handle;
  std::shared_ptr<render::RgbaImage> picture;
  for (Due& due : due_) {
    if (due.handle != leaving || due.lastFrame) continue;
    if (!picture) picture = ShareCaptureForScreenshot(screen_.CaptureScreen());
    due.lastFrame = picture;
  }
}

void SceneScreenshots::AfterFrame() {
  TakeOutcomes();
  // The steps a scene player saw done in this frame.
  for (const std::string& step : world_.Extension<autoplay::StepPictures>().Take()) Write(step);

  // Frame times add up in floating point: half a frame of slack keeps 150 frames of 1/60 s
  // from landing a hair short of 2.5 s and the picture a frame late.
  const double now = world_.time().unscaledTime() + world_.time().unscaledDeltaTime() / 2;
  const int active = world_.scenes().GetActiveScene().handle;
  for (size_t i = 0; i < due_.size();) {
    Due& due = due_[i];
    bool finished = true;
    if (due.handle != active) {
      if (due.lastFrame)
        WriteKept(due);
      else
        game_log::Warnf("screenshots: scene '{}' was left with nothing to show; no picture",
                        due.name);
    } else if (due.time <= now) {
      Write(due.name);
    } else {
      ++due.framesSeen;
      finished = false;
    }
    if (finished)
      due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

void SceneScreenshots::Final() {
  Write("end");
  Flush();
}

}  // namespace app
