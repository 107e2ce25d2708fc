#pragma once
// A screen that shows one fixed picture, for tests of game code that captures the screen
// (the photo of the finished look) without a frontend drawing the world. Attached to a world,
// render::CaptureScreen(world) reads it; detached again when the test's screen goes.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/screen.h"
#include "platform/render/screen_capture.h"

namespace test_support {

class PictureScreen final : public render::Screen {
 public:
  PictureScreen(engine::World& world, render::RgbaImage picture)
      : picture_(std::move(picture)), attached_(render::AttachScreen(world, *this)) {}

  void SetPicture(render::RgbaImage picture) { picture_ = std::move(picture); }

  void DrawOverlays() override {}
  void Present() override {}
  [[nodiscard]] render::RgbaImage CaptureScreen() override {
    ++captures_;
    return picture_;
  }
  bool SaveScreenshot(const std::filesystem::path& /*file*/) override { return false; }
  void SetOverlay(std::function<void(render::OverlayPainter&)> /*overlay*/) override {}
  void SetToastSource(std::function<std::vector<std::string>()> /*toasts*/) override {}
  [[nodiscard]] engine::Vec2 outputSize() const override {
    return {static_cast<float>(picture_.width), static_cast<float>(picture_.height)};
  }
  [[nodiscard]] bool drawsEveryFrame() const override { return false; }
  [[nodiscard]] int64_t framesDrawn() const override { return captures_; }

 private:
  render::RgbaImage picture_;
  engine::Subscription attached_;
  int64_t captures_ = 0;
};

}  // namespace test_support
