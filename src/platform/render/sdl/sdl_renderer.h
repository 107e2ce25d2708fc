#pragma once
// The SDL2 backend of the renderer: one window (offscreen headless), the software or
// accelerated SDL renderer with the 1920x1080 design as its logical size (letterboxed).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl/sdl_audio.h"
#include "platform/render/sdl/sdl_painter.h"
#include "platform/render/sdl/text_cache.h"
#include "platform/render/sdl/texture_slot.h"

namespace engine {
class Text;
}

namespace render::sdl {

class SdlRenderer final : public Renderer {
 public:
  /// Nullptr (logged) when SDL has no video device or renderer.
  [[nodiscard]] static std::unique_ptr<SdlRenderer> Create(engine::World& world,
                                                           const RendererOptions& options);
  ~SdlRenderer() override;

  bool PollEvents() override;
  void DrawOverlays() override;
  void Present() override;
  [[nodiscard]] RgbaImage CaptureScreen() override;
  bool SaveScreenshot(const std::filesystem::path& file) override;
  void SetOverlay(std::function<void(OverlayPainter&)> overlay) override {
    overlay_ = std::move(overlay);
  }
  void SetToastSource(std::function<std::vector<std::string>()> toasts) override {
    toasts_ = std::move(toasts);
  }
  void ToggleFullscreen() override;
  void RequestQuit() override { quit_ = true; }
  [[nodiscard]] bool quitRequested() const override { return quit_; }
  [[nodiscard]] bool audioAvailable() const override { return audio_ != nullptr; }
  [[nodiscard]] engine::Vec2 outputSize() const override;

  /// The render stage of a frame: clears and draws the world and its canvases.
  void DrawFrame();
  /// Handles one SDL event as PollEvents would (the pointer, keys, closing the window).
  void HandleEvent(const SDL_Event& event);
  [[nodiscard]] SDL_Window* window() const { return window_; }
  /// The mixer, or nullptr when running silent.
  [[nodiscard]] SdlAudio* audio() const { return audio_.get(); }

 private:
  SdlRenderer(engine::World& world, RendererOptions options);

  engine::World& world_;
  RendererOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<RendererLife> life_;
  // The world's render hook reaches the renderer through this; nulled when the renderer goes,
  // since hooks cannot be removed from a world.
  std::shared_ptr<SdlRenderer*> hookTarget_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlPainter> painter_;
  SDL_Texture* disc_ = nullptr;
  DrawList list_;
  std::vector<SDL_Vertex> batch_;
  SDL_Texture* batchTexture_ = nullptr;  // what batch_ is drawn with
  std::optional<ClipRect> clip_;         // what the SDL renderer clips to now
  std::set<std::string> reported_;
  std::function<void(OverlayPainter&)> overlay_;
  std::function<std::vector<std::string>()> toasts_;
  int64_t frame_ = 0;
  uint64_t lastPresent_ = 0;
  bool overlaysDrawn_ = false;
  bool quit_ = false;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;

  // sdl_draw.cpp
  [[nodiscard]] bool Init();
  SDL_Texture* TextureFor(const engine::Sprite& sprite);
  [[nodiscard]] engine::Vec2 SpriteSize(const engine::Sprite& sprite);
  void Execute(const DrawList& list);
  void Flush(SDL_Texture* texture);
  /// Clips what is drawn from now on (the batch so far is drawn first); none: the whole area.
  void SetClip(const std::optional<ClipRect>& clip);
  bool DrawAsRect(const DrawCommand& cmd, const DrawList& list, SDL_Texture* texture);
  void DrawText(const DrawCommand& cmd);
  void MakeDisc();
  [[nodiscard]] float OutputScale() const;
  void DrawToasts();
};

}  // namespace render::sdl
