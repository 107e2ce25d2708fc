#pragma once
// Rendered text labels, kept while they are drawn. Labels are rendered white and tinted when
// drawn, so a colour or alpha tween does not render the text again every frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace render::sdl {

class TextCache {
 public:
  enum class Align { Left, Center, Right };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;  // pixels
    int height = 0;
    int64_t lastUsed = 0;
  };

  /// `dataDir/fonts/<name>.ttf` first, then the system's DejaVu Sans Bold.
  TextCache(SDL_Renderer* renderer, std::filesystem::path dataDir);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The label rendered at `pixelSize`, wrapped at `wrapPixels` (0: only at line breaks);
  /// nullptr (logged once per font) when no font could be opened.
  const Entry* Get(std::string_view text, std::string_view font, int pixelSize, int wrapPixels,
                   Align align, int64_t frame);
  /// Drops labels not drawn for a while (a counting score must not fill the memory).
  void Evict(int64_t frame);
  [[nodiscard]] size_t size() const { return entries_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::filesystem::path dataDir_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> reported_;
  std::unordered_map<std::string, Entry> entries_;
  int64_t lastEviction_ = 0;

  TTF_Font* Font(std::string_view name, int pixelSize);
  [[nodiscard]] std::filesystem::path FontFile(std::string_view name);
};

}  // namespace render::sdl
