#include "platform/render/sdl/texture_budget.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace render::sdl {
namespace {

size_t BytesOf(const TextureSlot& slot) {
  // A picture made larger than its own size counts at the size made.
  const float scale = std::max({slot.scaleX, slot.scaleY, 1.0f});
  return static_cast<size_t>(static_cast<float>(std::max(slot.width, 0)) * scale) *
         static_cast<size_t>(static_cast<float>(std::max(slot.height, 0)) * scale) * 4;
}

// Freed bytes after which the heap is handed back (or after a budget's worth, if less).
// At 64 MB a --design all run peaks at about 140 MB, and every trim skipped is pages the next
// pictures need not fault in again (a twentieth of that run's time against 32 MB).
constexpr size_t kTrimEvery = size_t{64} << 20;

// The slot of a kept entry while its sprite lives and its texture is still made.
TextureSlot* Live(const std::shared_ptr<void>& data) {
  auto* slot = static_cast<TextureSlot*>(data.get());
  if (!slot) return nullptr;
  slot->DropIfStale();
  return slot->texture ? slot : nullptr;
}

}  // namespace

void TextureBudget::Track(const std::shared_ptr<void>& data, TextureSlot& slot, int64_t frame) {
  slot.lastDrawn = frame;
  slot.bytes = BytesOf(slot);
  ++slot.made;
  kept_.push_back(data);
  resident_ += slot.bytes;
  peak_ = std::max(peak_, resident_);
}

void TextureBudget::Trim(int64_t frame, size_t incoming) {
  if (budget_ == 0 || resident_ + incoming <= budget_) return;
  // Count again: sprites that went, and textures their renderer took along, hold nothing.
  struct Held {
    std::shared_ptr<void> data;
    TextureSlot* slot;
  };
  std::vector<Held> held;
  held.reserve(kept_.size());
  resident_ = 0;
  for (const std::weak_ptr<void>& weak : kept_) {
    std::shared_ptr<void> data = weak.lock();
    TextureSlot* slot = Live(data);
    if (slot) held.push_back({std::move(data), slot});
  }
  // The pictures made fewest times go first, of those the one drawn longest ago. A run that
  // goes round the same scenes again and again (the demo plays every design) draws far more
  // than any budget holds in each round: going by last drawn alone, every picture would have
  // gone by the time it is drawn again, and every round would decode them all afresh. The
  // pictures that keep coming back (the menu's, the girls', the buttons') stay instead.
  std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
    if (a.slot->made != b.slot->made) return a.slot->made < b.slot->made;
    return a.slot->lastDrawn != b.slot->lastDrawn ? a.slot->lastDrawn < b.slot->lastDrawn
                                                  : a.slot < b.slot;
  });
  // One entry per slot (the same slot sorts next to itself), should one be tracked twice.
  held.erase(std::unique(held.begin(), held.end(),
                         [](const Held& a, const Held& b) { return a.slot == b.slot; }),
             held.end());
  for (const Held& h : held) resident_ += h.slot->bytes;
  kept_.clear();
  for (Held& h : held) {
    if (resident_ + incoming > budget_ && h.slot->lastDrawn < frame) {
      // The renderer is alive (Live checked): the texture is ours to destroy.
      SDL_DestroyTexture(h.slot->texture);
      h.slot->texture = nullptr;
      resident_ -= h.slot->bytes;
      freedSinceTrim_ += h.slot->bytes;
      ++evictions_;
      continue;
    }
    kept_.push_back(h.data);
  }
#ifdef __GLIBC__
  // glibc keeps freed pictures of a few megabytes in the heap for the next ones, which are
  // seldom the same size: the memory would stay the process's for good. Handed back once a
  // few dozen megabytes have gone, not after every eviction: each trim makes the next pictures
  // fault their pages in afresh, which cost the headless run a fifth of its time.
  if (freedSinceTrim_ >= std::min(budget_, kTrimEvery)) {
    malloc_trim(0);
    freedSinceTrim_ = 0;
  }
#endif
}

void TextureBudget::Release(TextureSlot& slot) {
  if (!slot.texture) return;
  SDL_DestroyTexture(slot.texture);
  slot.texture = nullptr;
  resident_ -= std::min(resident_, slot.bytes);
  freedSinceTrim_ += slot.bytes;
}

void TextureBudget::DropAll() {
  for (const std::weak_ptr<void>& weak : kept_) {
    const std::shared_ptr<void> data = weak.lock();
    if (TextureSlot* slot = Live(data)) {
      SDL_DestroyTexture(slot->texture);
      slot->texture = nullptr;
    }
  }
  kept_.clear();
  resident_ = 0;
}

}  // namespace render::sdl
