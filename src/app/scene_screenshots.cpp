#include "app/scene_screenshots.h"

#include <cstdio>

#include "platform/autoplay/step_pictures.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/renderer.h"
#include "platform/render/rgba_image.h"

namespace app {

SceneScreenshots::SceneScreenshots(std::filesystem::path dir, engine::World& world)
    : dir_(std::move(dir)), world_(world) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) game_log::Errorf("screenshots: cannot make {} ({})", dir_.string(), ec.message());
  world_.scenes().sceneLoaded.push_back([this](const engine::Scene& scene) {
    due_.push_back(
        {scene.name, scene.handle, world_.time().unscaledTime() + kSecondsAfterLoad, 0, nullptr});
  });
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

void SceneScreenshots::Write(render::Renderer& renderer, std::string_view name) {
  // Read before the toasts and overlays go on top of the frame.
  WritePicture(renderer.CaptureScreen(), name);
}

void SceneScreenshots::WriteKept(const Due& due) {
  game_log::Infof(
      "screenshots: scene '{}' was left after {} frame(s), before its picture was "
      "due; its last frame stands for it",
      due.name, due.framesSeen);
  WritePicture(*due.lastFrame, due.name);
}

void SceneScreenshots::WritePicture(const render::RgbaImage& picture, std::string_view name) {
  const std::filesystem::path file = dir_ / FileName(next_++, name);
  // An empty capture or a failed encoding or write has been logged where it happened.
  const std::vector<uint8_t> png = render::EncodePng(picture);
  if (!png.empty() && render::WriteFileAtomically(file, png)) {
    ++written_;
    game_log::Infof("screenshots: {}", file.string());
  }
}

void SceneScreenshots::AfterFrame(render::Renderer& renderer) {
  // The steps a scene player saw done in this frame.
  for (const std::string& step : world_.Extension<autoplay::StepPictures>().Take()) Write(renderer, step);

  // Frame times add up in floating point: half a frame of slack keeps 150 frames of 1/60 s
  // from landing a hair short of 2.5 s and the picture a frame late.
  const double now = world_.time().unscaledTime() + world_.time().unscaledDeltaTime() / 2;
  const int active = world_.scenes().GetActiveScene().handle;
  for (size_t i = 0; i < due_.size();) {
    Due& due = due_[i];
    bool finished = true;
    if (due.handle != active) {
      if (due.lastFrame) WriteKept(due);
    } else if (due.time <= now) {
      Write(renderer, due.name);
    } else {
      // Not due yet, but the scene may not last until then: keep what it shows now.
      due.lastFrame = std::make_shared<render::RgbaImage>(renderer.CaptureScreen());
      ++due.framesSeen;
      finished = false;
    }
    if (finished)
      due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

void SceneScreenshots::Final(render::Renderer& renderer) { Write(renderer, "end"); }

}  // namespace app
