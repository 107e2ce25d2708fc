#include "platform/render/sdl/sdl_renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"

namespace render {

std::unique_ptr<Renderer> CreateRenderer(engine::World& world, const RendererOptions& options) {
  return sdl::SdlRenderer::Create(world, options);
}

}  // namespace render

namespace render::sdl {
namespace {

constexpr int kDesignW = static_cast<int>(engine::Camera::kDesignWidth);
constexpr int kDesignH = static_cast<int>(engine::Camera::kDesignHeight);

// With a logical size set, SDL hands mouse events over in logical pixels (top-left origin),
// and finger events normalised over the letterboxed area; the engine wants design units with
// the origin at the bottom left.
engine::Vec2 FromLogical(float x, float y) { return {x, static_cast<float>(kDesignH) - y}; }
engine::Vec2 FromNormalised(float x, float y) {
  return {x * static_cast<float>(kDesignW), static_cast<float>(kDesignH) * (1.0f - y)};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(engine::World& world,
                                                 const RendererOptions& options) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(world, options));
  if (!r->Init()) return nullptr;
  return r;
}

SdlRenderer::SdlRenderer(engine::World& world, RendererOptions options)
    : world_(world), options_(std::move(options)) {
  if (options_.dataDir.empty()) options_.dataDir = world_.resources().dataDir();
}

bool SdlRenderer::Init() {
  if (options_.headless) {
    // Headless means headless whatever the environment says: no window, no sound card.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // The software renderer draws straight into the window's pixels. Without this, SDL backs
    // them with a GL renderer and loads the system's whole GL stack for an invisible window.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The back key and the window's close button are handled here; SDL must not turn a lost
  // window focus into anything else.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    game_log::Errorf("renderer: cannot start the video ({}){}", SDL_GetError(),
                     options_.headless ? "" : "; without a display, run with --headless");
    return false;
  }
  const int w = std::max(options_.width, 16), h = std::max(options_.height, 16);
  const Uint32 windowFlags = options_.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, windowFlags);
  if (!window_) {
    game_log::Errorf("renderer: cannot open a window ({})", SDL_GetError());
    return false;
  }
  if (!options_.headless) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_)
      game_log::Warnf("renderer: no accelerated renderer ({}); drawing in software",
                      SDL_GetError());
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    game_log::Errorf("renderer: cannot make a renderer ({})", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_RenderSetLogicalSize(renderer_, kDesignW, kDesignH);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  life_ = std::make_shared<RendererLife>(RendererLife{renderer_});
  if (TTF_Init() != 0)
    game_log::Errorf("renderer: cannot start the font engine ({}); no text", TTF_GetError());
  text_ = std::make_unique<TextCache>(renderer_, options_.dataDir);
  MakeDisc();
  if (options_.audio) audio_ = SdlAudio::Open();
  game_log::Infof("renderer: {} {}x{} ({}{})", options_.headless ? "headless" : "window", w, h,
                  info.name, audio_ ? "" : ", silent");
  hookTarget_ = std::make_shared<SdlRenderer*>(this);
  world_.AddStageHook(engine::FrameStage::Render, [target = hookTarget_] {
    if (*target) (*target)->DrawFrame();
  });
  return true;
}

SdlRenderer::~SdlRenderer() {
  if (hookTarget_) *hookTarget_ = nullptr;
  audio_.reset();
  painter_.reset();
  text_.reset();
  // Slots in sprites that outlive us see the renderer gone and never touch its textures,
  // which SDL frees with it.
  life_.reset();
  if (disc_) SDL_DestroyTexture(disc_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
}

void SdlRenderer::HandleEvent(const SDL_Event& e) {
  engine::Input& input = world_.input();
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        input.PushBackKey();
      else if (e.key.keysym.sym == SDLK_F11)
        ToggleFullscreen();
      break;
    // A touch also arrives as a made-up mouse event; the finger events carry it instead.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PushPointerDown(
            FromLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        input.PushPointerMove(
            FromLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PushPointerUp(
            FromLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    // One pointer: the first finger down is the finger until it lifts; others are ignored.
    case SDL_FINGERDOWN:
      if (!fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        input.PushPointerDown(FromNormalised(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        input.PushPointerMove(FromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        input.PushPointerUp(FromNormalised(e.tfinger.x, e.tfinger.y));
      }
      break;
    default:
      break;
  }
}

bool SdlRenderer::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !quit_;
}

void SdlRenderer::Present() {
  DrawOverlays();
  SDL_RenderPresent(renderer_);
  overlaysDrawn_ = false;
  // Without vsync a window would spin as fast as it can; 60 frames a second is the phone's pace.
  if (!options_.headless && !vsync_) {
    const uint64_t frameMs = 1000 / 60;
    const uint64_t now = SDL_GetTicks64();
    if (lastPresent_ != 0 && now - lastPresent_ < frameMs)
      SDL_Delay(static_cast<Uint32>(frameMs - (now - lastPresent_)));
    lastPresent_ = SDL_GetTicks64();
  }
}

RgbaImage SdlRenderer::CaptureScreen() {
  // Reads the letterboxed game area only (SDL reads the viewport when given no rectangle).
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  RgbaImage image;
  image.width = static_cast<int>(static_cast<float>(viewport.w) * sx + 0.5f);
  image.height = static_cast<int>(static_cast<float>(viewport.h) * sy + 0.5f);
  const engine::Vec2 out = outputSize();
  image.width = std::min(image.width, static_cast<int>(out.x));
  image.height = std::min(image.height, static_cast<int>(out.y));
  if (image.width <= 0 || image.height <= 0) return {};
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
  const SDL_Rect area{static_cast<int>(static_cast<float>(viewport.x) * sx + 0.5f),
                      static_cast<int>(static_cast<float>(viewport.y) * sy + 0.5f), image.width,
                      image.height};
  // The rectangle is in logical units while a logical size is set; read in output pixels.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_RenderSetViewport(renderer_, nullptr);
  const int rc = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                      image.width * 4);
  SDL_RenderSetLogicalSize(renderer_, kDesignW, kDesignH);
  if (rc != 0) {
    game_log::Errorf("renderer: cannot read the screen ({})", SDL_GetError());
    return {};
  }
  return image;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
  const RgbaImage image = CaptureScreen();
  if (image.empty()) return false;
  const std::vector<uint8_t> png = EncodePng(image);
  if (png.empty()) return false;
  return WriteFileAtomically(file, png);
}

void SdlRenderer::ToggleFullscreen() {
  if (options_.headless) return;
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    game_log::Warnf("renderer: cannot switch full screen ({})", SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
}

engine::Vec2 SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlRenderer::OutputScale() const {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  return sx > 0 ? sx : 1.0f;
}

}  // namespace render::sdl
