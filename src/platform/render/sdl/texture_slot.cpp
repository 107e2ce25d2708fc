/*
 * Backs a sprite's untyped texture pointer with a slot that enters its own address in a
 * process-wide set guarded by a mutex. MakeTextureData fills a slot with pixels and size but makes
 * no texture; AsTextureSlot looks an untyped pointer up in the set before casting it.
 */
#include "platform/render/sdl/texture_slot.h"

#include <mutex>
#include <unordered_set>

#include "platform/render/texture_data.h"

namespace render::sdl {
namespace {

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<const void*>& Registry() {
  static std::unordered_set<const void*> slots;
  return slots;
}

}  // namespace

TextureSlot::TextureSlot() {
  std::lock_guard lock(RegistryMutex());
  Registry().insert(this);
}

TextureSlot::~TextureSlot() {
  {
    // Scoped so that the registry lock is released before SDL is called.
    std::lock_guard lock(RegistryMutex());
    Registry().erase(this);
  }
  if (texture && !owner.expired()) SDL_DestroyTexture(texture);
}

// Clears the failure mark too, so a picture that would not load under one renderer is tried again
// under the next.
void TextureSlot::DropIfStale() {
  if ((texture || failed) && owner.expired()) {
    texture = nullptr;
    failed = false;
  }
}

TextureSlot* AsTextureSlot(const std::shared_ptr<void>& data) {
  if (!data) return nullptr;
  std::lock_guard lock(RegistryMutex());
  return Registry().contains(data.get()) ? static_cast<TextureSlot*>(data.get()) : nullptr;
}

}  // namespace render::sdl

namespace render {

std::shared_ptr<void> MakeTextureData(RgbaImage pixels) { return MakeTextureData(SharedPicture::Adopt(std::move(pixels))); }

std::shared_ptr<void> MakeTextureData(SharedPicture pixels) {
  auto slot = std::make_shared<sdl::TextureSlot>();
  slot->width = pixels.width;
  slot->height = pixels.height;
  slot->pixels = std::move(pixels);
  return slot;
}

const SharedPicture* TextureDataPixels(const std::shared_ptr<void>& data) {
  const sdl::TextureSlot* slot = sdl::AsTextureSlot(data);
  // Points into the slot, so it is good only while the slot lives.
  return slot && slot->pixels ? &*slot->pixels : nullptr;
}

}  // namespace render
