#pragma once
// The SDL2 drawing of one world: the software or accelerated SDL renderer of the window, with
// the 1920x1080 design as its logical size (letterboxed), drawing the scene's draw list, text
// and overlays, presenting and reading the pixels back.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/resources.h"
#include "platform/engine/subscription.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/frontend.h"
#include "platform/render/screen.h"
#include "platform/render/sdl/picture_loader.h"
#include "platform/render/sdl/sdl_painter.h"
#include "platform/render/sdl/text_cache.h"
#include "platform/render/sdl/texture_budget.h"
#include "platform/render/sdl/texture_slot.h"
#include "platform/render/sdl/turned_pictures.h"

namespace engine {
class Text;
}

namespace render::sdl {

class SdlWindow;

/// Adds the steady-clock time of its scope to a count of nanoseconds.
class DrawingTime {
 public:
  explicit DrawingTime(int64_t& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  ~DrawingTime() {
    total_ += std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::steady_clock::now() - start_)
                  .count();
  }
  DrawingTime(const DrawingTime&) = delete;
  DrawingTime& operator=(const DrawingTime&) = delete;

 private:
  int64_t& total_;
  std::chrono::steady_clock::time_point start_;
};

class SdlScreen final : public Screen {
 public:
  /// Makes the renderer of `window` and hooks drawing into `world`'s render stage; nullptr
  /// (logged) when SDL has no renderer for it. Goes before the window does.
  [[nodiscard]] static std::unique_ptr<SdlScreen> Create(engine::World& world, SdlWindow& window,
                                                         const FrontendOptions& options);
  ~SdlScreen() override;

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
  [[nodiscard]] engine::Vec2 outputSize() const override;
  [[nodiscard]] bool drawsEveryFrame() const override { return everyFrame_; }
  [[nodiscard]] int64_t framesDrawn() const override { return frame_; }
  [[nodiscard]] double drawingSeconds() const override {
    return static_cast<double>(drawingNs_) * 1e-9;
  }
  [[nodiscard]] double presentingSeconds() const override {
    return static_cast<double>(presentingNs_) * 1e-9;
  }

  /// Clears and draws the world and its canvases as they stand now.
  void DrawFrame();

 private:
  SdlScreen(engine::World& world, FrontendOptions options);

  engine::World& world_;
  FrontendOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<RendererLife> life_;
  // The world's capture slot and render hook; they end as the screen goes.
  engine::Subscription capture_;
  engine::Subscription drawHook_;
  engine::Subscription sceneLoaded_;
  std::unique_ptr<TextCache> text_;
  TextureBudget textures_;
  std::unique_ptr<SdlPainter> painter_;
  TurnedPictures turned_;  // the software renderer's turned pictures, copied upright
  SDL_Texture* disc_ = nullptr;
  DrawList list_;
  std::vector<SDL_Vertex> batch_;
  SDL_Texture* batchTexture_ = nullptr;  // what batch_ is drawn with
  std::optional<ClipRect> clip_;         // what the SDL renderer clips to now
  std::set<std::string> reported_;
  std::vector<engine::SpriteRef> toPrepare_;  // the scene's pictures not made yet, in order
  size_t prepareRoom_ = 0;
  struct Remake {
    std::weak_ptr<void> data;  // the sprite's texture data, the slot
    const engine::Sprite* sprite;
    float scaleX, scaleY;
  };
  std::vector<Remake> toRemake_;  // made ahead at a guessed size close to the one shown  // bytes of the budget the lined-up pictures may still take
  std::function<void(OverlayPainter&)> overlay_;
  std::function<std::vector<std::string>()> toasts_;
  int64_t frame_ = 0;  // scenes drawn
  int64_t drawingNs_ = 0;     // steady-clock time in DrawFrame and DrawOverlays
  int64_t presentingNs_ = 0;  // steady-clock time in SDL_RenderPresent
  // The world's frame after which the picture drawn now was made, while nothing has run since
  // (no tick, no present); -1 when it is not known to show the world as it stands.
  int64_t currentAfter_ = -1;
  FramePacer pacer_{60};  // a window's frames kept to the display's refresh
  int display_ = -2;      // the display pacer_ keeps to (-1: none known)
  bool everyFrame_ = true;
  bool software_ = false;  // the software renderer: its textures are memory we may write
  bool overlaysDrawn_ = false;
  // Output pixels per design pixel the file pictures' textures are made at (at most 1).
  float pictureScale_ = 1.0f;

  [[nodiscard]] bool Init(SdlWindow& window);
  /// Paces to the refresh of the display the window is on now.
  void FollowDisplayRate();
  /// Draws the frame unless what the renderer holds already shows the world as it stands.
  void DrawIfStale();
  /// The letterboxed game area in output pixels (what a capture reads).
  [[nodiscard]] SDL_Rect GameArea() const;

  // sdl_draw.cpp
  /// Threads that decode a frame's new pictures together.
  static constexpr int kDecodeThreads = 4;
  /// The sprite's slot, made on first use; nullptr (reported once) for a foreign texture.
  TextureSlot* SlotOf(const engine::Sprite& sprite);
  struct Wanted {
    TextureSlot* slot;
    const engine::Sprite* sprite;
    float scaleX, scaleY;  // texture pixels per picture pixel to make it at
  };
  /// Makes the textures of the sprites from their files, decoded together; one that cannot be
  /// made is left without (TextureFor tries SDL_image and reports it).
  void LoadPictures(const std::vector<Wanted>& wanted);
  /// LoadPictures for every sprite `list` draws that has no texture yet.
  void LoadTexturesOf(const DrawList& list);
  /// As the scene is built: makes the pictures it shows at once, and lines up the others its
  /// objects name (to be shown later) for PrepareWhileIdle.
  void PrepareScene();
  /// Makes lined-up pictures while the window waits for the display, each one only if it is
  /// expected to be made before `due`, so that no later frame waits for it.
  void PrepareWhileIdle(std::chrono::steady_clock::time_point due);
  /// A PNG of known size, which LoadPictures reads.
  [[nodiscard]] static bool Decodable(const engine::Sprite& sprite);
  SDL_Texture* TextureFor(const engine::Sprite& sprite);
  [[nodiscard]] engine::Vec2 SpriteSize(const engine::Sprite& sprite);
  void Execute(const DrawList& list);
  void Flush(SDL_Texture* texture);
  /// Clips what is drawn from now on (the batch so far is drawn first); none: the whole area.
  void SetClip(const std::optional<ClipRect>& clip);
  bool DrawAsRect(const DrawCommand& cmd, const DrawList& list, SDL_Texture* texture);
  /// A copy pixel for pixel of `src` over `dst`, square by square as `slot`'s tiles say.
  void CopyByTiles(const TextureSlot& slot, const SDL_Rect& src, const SDL_FRect& dst,
                   bool fullAlpha);
  /// A turned picture copied as the upright block of pixels it covers (software renderer).
  bool DrawTurned(const DrawCommand& cmd, const DrawList& list, SDL_Texture* texture);
  void DrawText(const DrawCommand& cmd);
  void MakeDisc();
  /// Output pixels per design pixel (the letterbox's scale).
  [[nodiscard]] float OutputScale() const;
  /// The bytes the texture budget counts for `sprite` made at these scales.
  [[nodiscard]] static size_t BytesMade(const engine::Sprite& sprite, float scaleX, float scaleY);
  /// The side of a texture made for a picture side of `picturePixels` at `scale`.
  [[nodiscard]] static int TexturePixels(int picturePixels, float scale);
  /// Texture pixels per picture pixel, across and up, that draw `cmd` pixel for pixel.
  [[nodiscard]] std::pair<float, float> ScaleDrawn(const DrawCommand& cmd,
                                                   const DrawList& list) const;
  /// Pictures made at another scale than the window's now are made again at its scale.
  void FollowOutputSize();
  /// Cuts a copy of texels `src` over `dst` (mirrored as `flip` says) to the texels `visible`;
  /// false when none of them is copied.
  static bool CropToVisible(const SDL_Rect& visible, int flip, SDL_Rect& src, SDL_FRect& dst);
  /// A copy within a pixel of `w` x `h` output pixels is made exactly that size (true).
  bool SnapToPixels(SDL_FRect& dst, int w, int h) const;
  void DrawToasts();
};

}  // namespace render::sdl
