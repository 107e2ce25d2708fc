#pragma once
// Pictures drawn turned (a braid's strands, a tilted sticker) with SDL's software renderer.
// Its triangles cost about ten times a copy of the same pixels, so a turned picture is made
// once as the upright block of output pixels it covers, sampled as the triangles would be,
// and copied pixel for pixel while it stays where it is. Made again when it moves.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/render/draw_list.h"

namespace render::sdl {

class TurnedPictures {
 public:
  TurnedPictures() = default;
  ~TurnedPictures();
  TurnedPictures(const TurnedPictures&) = delete;
  TurnedPictures& operator=(const TurnedPictures&) = delete;

  /// The output pixels a turned picture covers, at (x, y) of the output.
  struct Block {
    SDL_Texture* texture;
    int x, y, w, h;
  };
  /// `quad` is the command's six vertices (two triangles: bl br tr, bl tr tl) scaled to
  /// output pixels; `source` a streaming texture of the software renderer, whose pixels we
  /// may read. Nothing when the quad is not a parallelogram or covers too many pixels.
  [[nodiscard]] std::optional<Block> Get(SDL_Renderer* renderer, const void* owner,
                                         SDL_Texture* source, const DrawVertex* quad,
                                         int64_t frame);
  /// Lets go of the blocks not drawn in `frame`.
  void Evict(int64_t frame);
  /// Lets go of every block (the renderer is going, or the pictures were made again).
  void Clear();

  /// The most output pixels a block may have (a braid strand turned across the screen has a
  /// third of this); past it the picture stays triangles.
  static constexpr int kMaxPixels = 1024 * 1024;

 private:
  struct Key {
    const void* owner;
    SDL_Texture* source;
    float corner[6][2];  // positions relative to the block's top left, then uvs
    uint32_t color;
    int x, y;  // the block's top left in output pixels
    bool operator==(const Key& o) const;
  };
  struct Hash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Block block;
    int64_t lastDrawn;
  };
  std::unordered_map<Key, Entry, Hash> blocks_;
};

}  // namespace render::sdl
