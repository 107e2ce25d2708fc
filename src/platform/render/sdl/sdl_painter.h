#pragma once
// Overlay drawing (toasts, the stand-in's fake ads) straight onto the SDL renderer.
#include <SDL.h>

#include <cstdint>

#include "platform/render/overlay_painter.h"
#include "platform/render/sdl/text_cache.h"

namespace render::sdl {

class SdlPainter final : public OverlayPainter {
 public:
  /// `frame` is the renderer's frame counter (the text cache keeps labels by it).
  SdlPainter(SDL_Renderer* renderer, TextCache& text, const int64_t& frame)
      : renderer_(renderer), text_(text), frame_(frame) {}

  void FillRect(ScreenRect rect, engine::Color color) override;
  void FillRoundedRect(ScreenRect rect, float radius, engine::Color color) override;
  void DrawText(std::string_view text, engine::Vec2 centre, int fontSize,
                engine::Color color) override;
  [[nodiscard]] engine::Vec2 MeasureText(std::string_view text, int fontSize) override;

 private:
  SDL_Renderer* renderer_;
  TextCache& text_;
  const int64_t& frame_;
  [[nodiscard]] float Scale() const;
  const TextCache::Entry* Label(std::string_view text, int fontSize);
};

}  // namespace render::sdl
