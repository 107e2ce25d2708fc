#include "platform/render/sdl/sdl_screen.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/device/safe_file.h"
#include "platform/engine/camera.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sdl/sdl_window.h"

namespace render::sdl {
namespace {

constexpr int kDesignW = static_cast<int>(engine::Camera::kDesignWidth);
constexpr int kDesignH = static_cast<int>(engine::Camera::kDesignHeight);

}  // namespace

std::unique_ptr<SdlScreen> SdlScreen::Create(engine::World& world, SdlWindow& window,
                                             const FrontendOptions& options) {
  std::unique_ptr<SdlScreen> s(new SdlScreen(world, options));
  if (!s->Init(window)) return nullptr;
  return s;
}

SdlScreen::SdlScreen(engine::World& world, FrontendOptions options)
    : world_(world), options_(std::move(options)), textures_(options_.textureBudgetBytes) {
  if (options_.dataDir.empty()) options_.dataDir = world_.resources().dataDir();
  // Nobody looks at a headless frame unless something reads it.
  everyFrame_ = !options_.headless || options_.drawEveryFrame;
}

bool SdlScreen::Init(SdlWindow& window) {
  window_ = window.handle();
  if (!options_.headless) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_)
      game_log::Warnf("screen: no accelerated renderer ({}); drawing in software", SDL_GetError());
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    game_log::Errorf("screen: cannot make a renderer ({})", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_RenderSetLogicalSize(renderer_, kDesignW, kDesignH);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  life_ = std::make_shared<RendererLife>(RendererLife{renderer_});
  if (TTF_Init() != 0)
    game_log::Errorf("screen: cannot start the font engine ({}); no text", TTF_GetError());
  text_ = std::make_unique<TextCache>(renderer_, options_.dataDir);
  MakeDisc();
  const engine::Vec2 size = outputSize();
  game_log::Infof("screen: {} {}x{} ({}{}, {})", options_.headless ? "headless" : "window",
                  static_cast<int>(size.x), static_cast<int>(size.y), info.name,
                  (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? ", vsync reported" : "",
                  everyFrame_ ? "every frame drawn" : "frames drawn when read");
  capture_ = AttachScreen(world_, *this);
  if (everyFrame_) {
    drawHook_ = world_.AddStageHook(engine::FrameStage::Render, [this] { DrawFrame(); });
    // Only where every frame is shown: a headless run draws the few frames it reads.
    sceneLoaded_ = world_.scenes().sceneLoaded.Subscribe([this](const engine::Scene&) {
      PrepareScene();
    });
  }
  return true;
}

SdlScreen::~SdlScreen() {
  capture_.Reset();
  drawHook_.Reset();
  sceneLoaded_.Reset();
  const double peakMb = static_cast<double>(textures_.peakBytes()) / (1 << 20);
  const double budgetMb = static_cast<double>(textures_.budget()) / (1 << 20);
  // Past the budget only when one frame drew more than it holds: what a frame draws is kept.
  if (textures_.budget() == 0)
    game_log::Infof("screen: decoded pictures took {:.1f} MB at most (no budget)", peakMb);
  else if (textures_.peakBytes() <= textures_.budget())
    game_log::Infof("screen: the decoded pictures' budget of {:.1f} MB held ({:.1f} MB at most, "
                    "{} let go)",
                    budgetMb, peakMb, textures_.evictions());
  else
    game_log::Warnf("screen: the decoded pictures' budget of {:.1f} MB did not hold: one frame "
                    "drew {:.1f} MB of them ({} let go)",
                    budgetMb, peakMb, textures_.evictions());
  painter_.reset();
  text_.reset();
  turned_.Clear();
  // Slots in sprites that outlive us see the renderer gone and never touch its textures,
  // which SDL frees with it.
  life_.reset();
  if (disc_) SDL_DestroyTexture(disc_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (TTF_WasInit()) TTF_Quit();
}

void SdlScreen::DrawIfStale() {
  // Inside a frame anything may have changed since the last drawing; between frames, only a
  // tick or a present makes it stale.
  if (!world_.InFrame() && currentAfter_ >= 0 && currentAfter_ == world_.time().frameCount())
    return;
  DrawFrame();
}

void SdlScreen::Present() {
  if (!everyFrame_) return;  // headless, drawn when read: there is nobody to show it to
  DrawOverlays();
  {
    const DrawingTime timed(presentingNs_);
    SDL_RenderPresent(renderer_);
  }
  overlaysDrawn_ = false;
  currentAfter_ = -1;  // what the renderer holds after a present is SDL's business
  // A window keeps to the display's pace whatever vsync says: some drivers report it and
  // never wait. Headless runs on its simulated clock as fast as it can.
  if (!options_.headless) {
    FollowDisplayRate();
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    const FramePacer::Clock::time_point due = now + pacer_.FrameShown(now);
    PrepareWhileIdle(due);
    std::this_thread::sleep_until(due);
  }
}

void SdlScreen::FollowDisplayRate() {
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display == display_) return;
  display_ = display;
  SDL_DisplayMode mode{};
  const int rate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0
                       ? mode.refresh_rate : 0;
  pacer_.SetRate(rate);
  game_log::Infof("screen: {}", FramePacer::Describe(rate));
}

RgbaImage SdlScreen::CaptureScreen() {
  DrawIfStale();
  const SDL_Rect area = GameArea();
  if (area.w <= 0 || area.h <= 0) return {};
  RgbaImage image;
  image.width = area.w;
  image.height = area.h;
  image.pixels = TakeCapturePixels(static_cast<size_t>(image.width) * image.height * 4);
  // The rectangle is in logical units while a logical size is set; read in output pixels.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_RenderSetViewport(renderer_, nullptr);
  const int rc = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                      image.width * 4);
  SDL_RenderSetLogicalSize(renderer_, kDesignW, kDesignH);
  if (rc != 0) {
    game_log::Errorf("screen: cannot read the screen ({})", SDL_GetError());
    return {};
  }
  return image;
}

bool SdlScreen::SaveScreenshot(const std::filesystem::path& file) {
  const RgbaImage image = CaptureScreen();
  if (image.empty()) return false;
  const std::vector<uint8_t> png = EncodePng(image);
  if (png.empty()) return false;
  return device::WriteFileReplacing(file, png);
}

SDL_Rect SdlScreen::GameArea() const {
  // Worked out in output pixels as SDL letterboxes the logical size: SDL's own viewport is
  // kept in logical units, rounded down, and read back through the scale it comes a pixel
  // short (1279x719 in a 1280x720 window).
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return {};
  const float wantAspect = static_cast<float>(kDesignW) / static_cast<float>(kDesignH);
  const float realAspect = static_cast<float>(w) / static_cast<float>(h);
  if (std::fabs(wantAspect - realAspect) < 0.0001f) return {0, 0, w, h};
  if (wantAspect > realAspect) {  // bars above and below
    const int areaH = static_cast<int>(
        std::floor(static_cast<float>(kDesignH) * (static_cast<float>(w) / kDesignW)));
    return {0, (h - areaH) / 2, w, areaH};
  }
  const int areaW = static_cast<int>(
      std::floor(static_cast<float>(kDesignW) * (static_cast<float>(h) / kDesignH)));
  return {(w - areaW) / 2, 0, areaW, h};
}

engine::Vec2 SdlScreen::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlScreen::OutputScale() const {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  return sx > 0 ? sx : 1.0f;
}

}  // namespace render::sdl
