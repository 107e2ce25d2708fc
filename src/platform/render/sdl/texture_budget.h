#pragma once
// The pictures a screen keeps decoded, held to a byte budget. Sprites are cached for the whole
// run and every scene brings its own full-screen pictures, so textures kept for as long as
// their sprite lives add up to hundreds of megabytes over a playthrough. Past the budget the
// pictures drawn longest ago go first (never one the frame being drawn shows); a sprite whose
// texture went is decoded again the next time it is drawn. A picture counts at its own decoded
// size when its texture was made smaller, so what is kept does not hang on the window's size.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/sdl/texture_slot.h"

namespace render::sdl {

class TextureBudget {
 public:
  /// `bytes` 0: no limit (every texture stays while its sprite lives).
  explicit TextureBudget(size_t bytes) : budget_(bytes) {}

  /// A texture was just made for `slot`, which `data` (a sprite's texture data) holds.
  void Track(const std::shared_ptr<void>& data, TextureSlot& slot, int64_t frame);
  /// Destroys the textures drawn longest ago, none of them drawn in `frame`, until the ones
  /// kept and `incoming` more bytes fit the budget (or only those of `frame` are left).
  void Trim(int64_t frame, size_t incoming = 0);
  /// Destroys the texture of `slot`, tracked and alive, to be made again (not an eviction).
  void Release(TextureSlot& slot);
  /// Destroys every texture kept (the pictures are made again when next drawn); not counted
  /// among the evictions.
  void DropAll();

  [[nodiscard]] size_t budget() const { return budget_; }
  /// Bytes of the textures kept now (as of the last Track or Trim).
  [[nodiscard]] size_t residentBytes() const { return resident_; }
  [[nodiscard]] size_t peakBytes() const { return peak_; }
  /// Textures destroyed to keep the budget so far.
  [[nodiscard]] int64_t evictions() const { return evictions_; }

 private:
  size_t budget_;
  size_t resident_ = 0;
  size_t peak_ = 0;
  int64_t evictions_ = 0;
  // Bytes let go since the heap was last handed back to the system.
  size_t freedSinceTrim_ = 0;
  // Weak: a sprite that goes takes its slot and texture with it.
  std::vector<std::weak_ptr<void>> kept_;
};

}  // namespace render::sdl
