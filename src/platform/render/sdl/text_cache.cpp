/*
 * Turns label text into SDL textures and keeps them for reuse from frame to frame. Get looks up a
 * finished texture and, on a miss, has Font open the typeface, renders the text and stores the
 * result. Opened fonts stay until destruction, while Evict drops textures that have gone unused.
 * The frame number passed to both Get and Evict is the clock that ages entries.
 */
#include "platform/render/sdl/text_cache.h"

#include <algorithm>

#include "platform/log/log.h"

namespace render::sdl {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int64_t kKeepFrames = 180;
constexpr int kMaxPixelSize = 400;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path dataDir)
    : renderer_(renderer), dataDir_(std::move(dataDir)) {}

// Must run before the renderer is destroyed and before TTF_Quit, since both would free what is
// released here. Fonts that failed to open are stored as null and skipped.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

std::filesystem::path TextCache::FontFile(std::string_view name) {
  if (!name.empty()) {
    std::string file(name);
    if (!file.ends_with(".ttf")) file += ".ttf";
    // A font name comes from a scene file: only a plain file name inside fonts/ is taken.
    const bool plain = file.find('/') == std::string::npos &&
                       file.find('\\') == std::string::npos && file.find("..") == std::string::npos;
    std::error_code ec;
    if (plain && std::filesystem::is_regular_file(dataDir_ / "fonts" / file, ec))
      return dataDir_ / "fonts" / file;
    if (reported_.insert("file:" + std::string(name)).second)
      game_log::Warnf("text: font '{}' is not in {}; using the default font", name,
                      (dataDir_ / "fonts").string());
  }
  return kSystemFont;
}

TTF_Font* TextCache::Font(std::string_view name, int pixelSize) {
  auto key = std::make_pair(std::string(name), pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::filesystem::path file = FontFile(name);
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font && reported_.insert("open:" + file.string()).second)
    game_log::Errorf("text: cannot open the font {} ({}); labels in it are not drawn",
                     file.string(), TTF_GetError());
  // A failed open is stored too, so later labels in that font and size get null without touching
  // the disk again.
  fonts_.emplace(std::move(key), font);
  return font;
}

const TextCache::Entry* TextCache::Get(std::string_view text, std::string_view font, int pixelSize,
                                       int wrapPixels, Align align, int64_t frame) {
  // Clamped before the key is built, so sizes 400 and 500 share one entry. A negative wrap would
  // become a huge width in the Uint32 cast below; 0 breaks lines only at newlines.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  wrapPixels = std::max(wrapPixels, 0);
  std::string key;
  key.reserve(text.size() + font.size() + 24);
  key.append(font).push_back('\x1f');
  key.append(std::to_string(pixelSize)).push_back('\x1f');
  key.append(std::to_string(wrapPixels)).push_back('\x1f');
  // One character of fixed width, so the text can follow without a separator.
  key.push_back(static_cast<char>('0' + static_cast<int>(align)));
  key.append(text);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  TTF_Font* f = Font(font, pixelSize);
  if (!f) return nullptr;
  // The alignment is state of the shared font, so it is set before each rendering.
  TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
  const std::string owned(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      f, owned.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPixels));
  if (!surface) {
    if (reported_.insert("render:" + owned).second)
      game_log::Warnf("text: cannot render '{}' ({})", owned, TTF_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  Entry e{texture, surface->w, surface->h, frame};
  SDL_FreeSurface(surface);
  if (!texture) {
    game_log::Warnf("text: cannot make a texture for '{}' ({})", owned, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return &entries_.emplace(std::move(key), e).first->second;
}

// Works at most once per 60 frames. An entry last used at frame 100 survives a pass at 280 (180
// frames) and goes at 281 or later, so pointers from Get must not be held across this call.
void TextCache::Evict(int64_t frame) {
  if (frame - lastEviction_ < 60) return;
  lastEviction_ = frame;
  std::erase_if(entries_, [&](auto& kv) {
    if (frame - kv.second.lastUsed <= kKeepFrames) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
}

}  // namespace render::sdl
