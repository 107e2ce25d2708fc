#pragma once
// The backend's record behind Sprite::texture. Sprites outlive renderers (tests make several,
// resources are cached per world), so a slot remembers which renderer made its texture and
// only destroys it while that renderer still lives.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/shared_picture.h"

namespace render::sdl {

/// Alive while a renderer lives; slots hold a weak reference to it.
struct RendererLife {
  SDL_Renderer* renderer = nullptr;
};

struct TextureSlot {
  TextureSlot();
  ~TextureSlot();
  TextureSlot(const TextureSlot&) = delete;
  TextureSlot& operator=(const TextureSlot&) = delete;

  std::optional<SharedPicture> pixels;  // run-time sprites: uploaded on first draw
  SDL_Texture* texture = nullptr;
  std::weak_ptr<RendererLife> owner;
  int width = 0;
  int height = 0;
  bool failed = false;    // loading failed once for this renderer: not tried again every frame
  bool opaque = false;    // no see-through pixel: drawn at full alpha it is copied, not blended
  float scaleX = 1.0f;    // texture pixels per picture pixel, across
  float scaleY = 1.0f;    // and up
  // Made before it was ever drawn, at a size guessed (the window's scale): the first drawing
  // makes it again at the size it is drawn at if the guess was wrong, as a picture made then
  // would have been.
  bool guessed = false;
  // Texels outside this rectangle are fully see-through, so copies leave them out (a dress-up
  // layer is a whole screen of mostly nothing); w 0: nothing shows; w -1: not known.
  SDL_Rect visible{0, 0, -1, -1};
  // Software renderer, large pictures: each kTile-texel square of the texture, row by row, as
  // kSeeThrough, kMixed or kSolid, so that a copy pixel for pixel skips the empty squares and
  // copies the solid ones without blending. Empty: not known.
  static constexpr int kTile = 64;
  enum Tile : uint8_t { kSeeThrough, kMixed, kSolid };
  std::vector<uint8_t> tiles;
  int tileColumns = 0;
  int64_t lastDrawn = 0;  // the screen's frame that last drew it (the texture budget's clock)
  size_t bytes = 0;       // of the texture, as the budget counted it
  int made = 0;           // textures made for it so far (the budget keeps pictures that recur)

  /// Forgets a texture made by a renderer that is gone (SDL freed it with the renderer).
  void DropIfStale();
};

/// The slot behind `data` when the backend made it; nullptr for foreign data. Slots register
/// themselves, so a pointer some other code stored is never taken for one of ours.
[[nodiscard]] TextureSlot* AsTextureSlot(const std::shared_ptr<void>& data);

}  // namespace render::sdl
