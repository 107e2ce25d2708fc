/*
 * Draws overlay shapes and labels at once through the SDL renderer. Positions come in design units
 * with the origin at the bottom left, and each drawing call flips them to SDL's top-left origin.
 * Text goes through Label, which asks the shared cache for a texture at output pixel size;
 * DrawText and MeasureText divide that size by the same Scale to return to design units.
 */
#include "platform/render/sdl/sdl_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/render/draw_list.h"

namespace render::sdl {
namespace {

constexpr float kDesignH = engine::Camera::kDesignHeight;

SDL_Color ToSdl(engine::Color c) {
  const Rgba8 v = Rgba8::From(c);
  return {v.r, v.g, v.b, v.a};
}

}  // namespace

// Output pixels per design unit. The x factor serves both axes, and the fallback to 1 keeps the
// callers' divisions valid.
float SdlPainter::Scale() const {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  return sx > 0 ? sx : 1.0f;
}

// Null for empty text or a size of zero or less; callers check for it. At scale 0.5 a size of 40
// is requested as 20 pixels, and a texture 100 pixels wide then measures 200 units.
const TextCache::Entry* SdlPainter::Label(std::string_view text, int fontSize) {
  if (text.empty() || fontSize <= 0) return nullptr;
  // Rendered at the window's own pixel size, so overlay text stays sharp in a small window.
  return text_.Get(text, {}, static_cast<int>(std::lround(static_cast<float>(fontSize) * Scale())),
                   0, TextCache::Align::Center, frame_);
}

void SdlPainter::FillRect(ScreenRect rect, engine::Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // rect.y is the bottom edge, so the height is subtracted too to reach the top edge SDL wants.
  const SDL_FRect f{rect.x, kDesignH - rect.y - rect.h, rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &f);
}

void SdlPainter::FillRoundedRect(ScreenRect rect, float radius, engine::Color color) {
  // Beyond half the shorter side the corner arcs would cross: 50 on a 200 by 60 rectangle becomes
  // 30, a pill.
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  const SDL_Color c = ToSdl(color);
  const float x0 = rect.x, x1 = rect.x + rect.w;
  const float y0 = kDesignH - rect.y - rect.h, y1 = kDesignH - rect.y;
  // The outline, corner arcs included, is one convex polygon: a fan from its centre fills it.
  constexpr int kArc = 8;
  // Arc centres with their start angles in degrees. With y pointing down, -90 is up and angles
  // grow clockwise, so this corner order keeps the outline continuous.
  const std::array<std::array<float, 3>, 4> corners{{{x1 - radius, y0 + radius, -90},
                                                     {x1 - radius, y1 - radius, 0},
                                                     {x0 + radius, y1 - radius, 90},
                                                     {x0 + radius, y0 + radius, 180}}};
  std::vector<SDL_FPoint> outline;
  outline.reserve(4 * (kArc + 1));
  for (const auto& [cx, cy, start] : corners)
    for (int i = 0; i <= kArc; ++i) {
      // Both ends are included: nine points per corner, 11.25 degrees apart.
      const float a = (start + 90.0f * static_cast<float>(i) / kArc) * engine::mathf::kDeg2Rad;
      outline.push_back({cx + std::cos(a) * radius, cy + std::sin(a) * radius});
    }
  const SDL_FPoint centre{(x0 + x1) / 2, (y0 + y1) / 2};
  std::vector<SDL_Vertex> v;
  v.reserve(outline.size() * 3);
  for (size_t i = 0; i < outline.size(); ++i) {
    v.push_back({centre, c, {0, 0}});
    v.push_back({outline[i], c, {0, 0}});
    // The modulo joins the last point to the first, closing the shape.
    v.push_back({outline[(i + 1) % outline.size()], c, {0, 0}});
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlPainter::DrawText(std::string_view text, engine::Vec2 centre, int fontSize,
                          engine::Color color) {
  const TextCache::Entry* e = Label(text, fontSize);
  if (!e) return;
  const float scale = Scale();
  const float w = static_cast<float>(e->width) / scale, h = static_cast<float>(e->height) / scale;
  const SDL_FRect dst{centre.x - w / 2, kDesignH - centre.y - h / 2, w, h};
  const SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(e->texture, c.a);
  SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
  // Labels are shared with the scene's text, which tints through its vertices instead.
  SDL_SetTextureColorMod(e->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(e->texture, 255);
}

engine::Vec2 SdlPainter::MeasureText(std::string_view text, int fontSize) {
  const TextCache::Entry* e = Label(text, fontSize);
  if (!e) return {};
  const float scale = Scale();
  return {static_cast<float>(e->width) / scale, static_cast<float>(e->height) / scale};
}

}  // namespace render::sdl
