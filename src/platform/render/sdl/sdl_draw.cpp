// Drawing half of the SDL backend: the scene's draw list, text, the overlays.
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/partial_field_visitor.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/sdl/picture_loader.h"
#include "platform/render/sdl/sdl_screen.h"

namespace render::sdl {
namespace {

constexpr float kDesignW = engine::Camera::kDesignWidth;
constexpr float kDesignH = engine::Camera::kDesignHeight;
constexpr int kDiscPixels = 32;
// The most a picture is grown when it is made, to be copied pixel for pixel at the size it is
// drawn (a background of half the design's size is drawn doubled).
constexpr float kMaxGrowth = 2.0f;
// Drawn this much larger than it was made, a picture is made again at the larger size.
constexpr float kGrown = 1.25f;

SDL_Color ToSdl(Rgba8 c) { return {c.r, c.g, c.b, c.a}; }
SDL_Color ToSdl(engine::Color c) { return ToSdl(Rgba8::From(c)); }

TextCache::Align AlignOf(engine::Text::Alignment a) {
  switch (a) {
    case engine::Text::Alignment::Left:
      return TextCache::Align::Left;
    case engine::Text::Alignment::Right:
      return TextCache::Align::Right;
    case engine::Text::Alignment::Center:
      break;
  }
  return TextCache::Align::Center;
}

// Every sprite a component's fields name, lists and nested structs included.
class SpritesNamed final : public engine::PartialFieldVisitor {
 public:
  using engine::PartialFieldVisitor::Visit;
  void Visit(std::string_view, engine::SpriteRef& sprite) override {
    if (sprite && seen_.insert(sprite.get()).second) sprites.push_back(sprite);
  }
  void Visit(std::string_view name, engine::ListField& list) override {
    for (size_t i = 0; i < list.size(); ++i) list.VisitElement(*this, i, name);
  }
  void Visit(std::string_view, engine::StructField& members) override {
    members.VisitMembers(*this);
  }

  std::vector<engine::SpriteRef> sprites;  // in the order first named

 private:
  std::unordered_set<const engine::Sprite*> seen_;
};

// Sorts the squares of an ARGB8888 picture (`pitch` bytes a row) by what their alpha holds.
void SortTiles(const uint8_t* pixels, int pitch, int w, int h, TextureSlot& slot) {
  constexpr int kTile = TextureSlot::kTile;
  slot.tileColumns = (w + kTile - 1) / kTile;
  const int rows = (h + kTile - 1) / kTile;
  slot.tiles.assign(static_cast<size_t>(slot.tileColumns) * rows, TextureSlot::kSeeThrough);
  for (int ty = 0; ty < rows; ++ty)
    for (int tx = 0; tx < slot.tileColumns; ++tx) {
      bool any = false, all = true;
      for (int y = ty * kTile; y < std::min(h, (ty + 1) * kTile) && (all || !any); ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
        for (int x = tx * kTile; x < std::min(w, (tx + 1) * kTile); ++x) {
          const uint8_t a = row[static_cast<size_t>(x) * 4 + 3];
          any = any || a != 0;
          all = all && a == 255;
        }
      }
      slot.tiles[static_cast<size_t>(ty) * slot.tileColumns + tx] =
          all ? TextureSlot::kSolid : any ? TextureSlot::kMixed : TextureSlot::kSeeThrough;
    }
}

// False for a shape flat along either axis (an object scaled to nothing, as the braid's
// traced guide dots are): it covers no pixel, and SDL would be asked for nothing a thousand
// times a frame.
bool HasArea(const DrawCommand& cmd, const DrawList& list) {
  const DrawVertex* v = &list.vertices[cmd.firstVertex];
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (uint32_t i = 1; i < cmd.vertexCount; ++i) {
    x0 = std::min(x0, v[i].position.x);
    x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    y1 = std::max(y1, v[i].position.y);
  }
  return x0 < x1 && y0 < y1;
}

}  // namespace

void SdlScreen::DrawToasts() {
  if (!toasts_) return;
  const std::vector<std::string> texts = toasts_();
  if (texts.empty()) return;
  constexpr int kFont = 40;
  constexpr float kPadX = 36, kPadY = 18, kGap = 16, kBottom = 96;
  float y = kBottom;
  // Oldest on top, so the newest toast sits nearest the bottom edge.
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
    const engine::Vec2 size = painter_->MeasureText(*it, kFont);
    if (size.x <= 0) continue;
    const float w = std::min(size.x + 2 * kPadX, kDesignW - 80), h = size.y + 2 * kPadY;
    painter_->FillRoundedRect({(kDesignW - w) / 2, y, w, h}, h / 2, {0.12f, 0.12f, 0.14f, 0.88f});
    painter_->DrawText(*it, {kDesignW / 2, y + h / 2}, kFont, engine::Color::white());
    y += h + kGap;
  }
}

void SdlScreen::DrawOverlays() {
  if (overlaysDrawn_) return;
  overlaysDrawn_ = true;
  const DrawingTime timed(drawingNs_);
  if (!painter_) painter_ = std::make_unique<SdlPainter>(renderer_, *text_, frame_);
  DrawToasts();
  if (overlay_) overlay_(*painter_);
  // SDL queues the frame's copies and carries them out when asked: here, so that the drawing
  // is counted as drawing and the present that follows is only the hand-over to the display.
  SDL_RenderFlush(renderer_);
}

// --- the scene -----------------------------------------------------------------------------

void SdlScreen::MakeDisc() {
  // A soft-edged white dot, tinted per particle.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kDiscPixels, kDiscPixels, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_LockSurface(s);
  auto* px = static_cast<uint8_t*>(s->pixels);
  const float r = kDiscPixels / 2.0f;
  for (int y = 0; y < kDiscPixels; ++y)
    for (int x = 0; x < kDiscPixels; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      const float a = std::clamp(r - d, 0.0f, 1.0f);
      uint8_t* p = px + y * s->pitch + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255);
    }
  SDL_UnlockSurface(s);
  disc_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (disc_) SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
}

TextureSlot* SdlScreen::SlotOf(const engine::Sprite& sprite) {
  TextureSlot* slot = AsTextureSlot(sprite.texture);
  if (!slot) {
    if (sprite.texture) {
      if (reported_.insert(sprite.path).second)
        game_log::Warnf("screen: sprite '{}' holds a texture the renderer did not make; not drawn",
                        sprite.path);
      return nullptr;
    }
    auto made = std::make_shared<TextureSlot>();
    slot = made.get();
    sprite.texture = std::move(made);
  }
  slot->DropIfStale();
  return slot;
}

void SdlScreen::LoadPictures(const std::vector<Wanted>& wanted) {
  // Each picture is decoded straight into its texture where the renderer lets us write one (the
  // software renderer's are plain memory), else into a buffer uploaded after.
  const SDL_TextureAccess access =
      software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  std::vector<SDL_Texture*> textures(wanted.size(), nullptr);
  std::vector<std::vector<uint8_t>> buffers(wanted.size());
  std::vector<std::filesystem::path> files(wanted.size());
  std::vector<PictureTarget> targets(wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    const engine::Sprite& sprite = *wanted[i].sprite;
    files[i] = sprite.file;
    // Made at the size the window shows it (the design's pixels times the output's scale), so
    // a picture drawn at its own size is copied pixel for pixel, never stretched at every copy.
    const int w = TexturePixels(sprite.width, wanted[i].scaleX),
              h = TexturePixels(sprite.height, wanted[i].scaleY);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (!texture) continue;
    textures[i] = texture;
    targets[i] = {nullptr, w * 4, w, h, sprite.width, sprite.height};
    void* pixels = nullptr;
    if (software_ && SDL_LockTexture(texture, nullptr, &pixels, &targets[i].pitch) == 0) {
      targets[i].pixels = static_cast<uint8_t*>(pixels);
    } else {
      targets[i].pitch = w * 4;
      buffers[i].resize(static_cast<size_t>(w) * h * 4);
      targets[i].pixels = buffers[i].data();
    }
  }
  const std::vector<Decoded> decoded = DecodePictures(files, targets, kDecodeThreads);
  for (size_t i = 0; i < wanted.size(); ++i) {
    SDL_Texture* texture = textures[i];
    if (!texture) continue;
    TextureSlot& made = *wanted[i].slot;
    made.tiles.clear();
    constexpr int kTiledFrom = 256 * 256;  // smaller pictures are copied whole
    if (buffers[i].empty() && decoded[i].error.empty() && !decoded[i].opaque &&
        targets[i].width * targets[i].height >= kTiledFrom)
      SortTiles(targets[i].pixels, targets[i].pitch, targets[i].width, targets[i].height, made);
    if (buffers[i].empty())
      SDL_UnlockTexture(texture);
    else if (decoded[i].error.empty())
      SDL_UpdateTexture(texture, nullptr, buffers[i].data(), targets[i].pitch);
    if (!decoded[i].error.empty()) {
      SDL_DestroyTexture(texture);  // tried again, and reported, when it is drawn
      continue;
    }
    TextureSlot& slot = *wanted[i].slot;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    slot.texture = texture;
    slot.owner = life_;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    slot.width = wanted[i].sprite->width;
    slot.height = wanted[i].sprite->height;
    slot.opaque = decoded[i].opaque;
    slot.scaleX = static_cast<float>(w) / static_cast<float>(slot.width);
    slot.scaleY = static_cast<float>(h) / static_cast<float>(slot.height);
    const Decoded& d = decoded[i];
    slot.visible = {d.visibleX, d.visibleY, d.visibleW, d.visibleH};
    slot.guessed = false;
    textures_.Track(wanted[i].sprite->texture, slot, frame_);
  }
}

void SdlScreen::LoadTexturesOf(const DrawList& list) {
  std::vector<Wanted> wanted;
  size_t incoming = 0;
  for (const DrawCommand& cmd : list.commands) {
    if (cmd.kind != DrawCommand::Kind::Textured || !cmd.sprite || !list.CanShow(cmd)) continue;
    const engine::Sprite& sprite = *cmd.sprite;
    if (!Decodable(sprite)) continue;
    TextureSlot* slot = SlotOf(sprite);
    if (!slot || slot->failed || slot->pixels) continue;
    const auto [needX, needY] = ScaleDrawn(cmd, list);
    if (slot->texture) {
      slot->lastDrawn = frame_;  // about to be drawn: not one to let go
      // Made as the scene was built at a size guessed: kept if that is the size it is drawn.
      const bool guessed = std::exchange(slot->guessed, false);
      if (guessed && TexturePixels(sprite.width, needX) == TexturePixels(sprite.width, slot->scaleX) &&
          TexturePixels(sprite.height, needY) == TexturePixels(sprite.height, slot->scaleY))
        continue;
      // Close to the guess: stretched for the frames until the window's next wait makes it
      // again at the size it shows.
      if (guessed && needX <= slot->scaleX * kGrown && needY <= slot->scaleY * kGrown) {
        toRemake_.push_back({sprite.texture, &sprite, needX, needY});
        continue;
      }
      // Drawn far larger than it was made (a picture zoomed in): made again, larger, rather
      // than stretched up blurred. A button's bounce stays short of it, so that at rest it is
      // copied pixel for pixel again.
      if (!guessed && needX <= slot->scaleX * kGrown && needY <= slot->scaleY * kGrown) continue;
      textures_.Release(*slot);
    }
    const auto same = [slot](const Wanted& w) { return w.slot == slot; };
    const auto known = std::find_if(wanted.begin(), wanted.end(), same);
    if (known != wanted.end()) {
      known->scaleX = std::max(known->scaleX, needX);
      known->scaleY = std::max(known->scaleY, needY);
      continue;
    }
    wanted.push_back({slot, &sprite, needX, needY});
  }
  if (wanted.empty()) return;
  for (const Wanted& w : wanted) incoming += BytesMade(*w.sprite, w.scaleX, w.scaleY);
  // Room is made before the new pictures come, so the frame that brings a whole scene's
  // pictures does not hold the last scene's too.
  const auto start = std::chrono::steady_clock::now();
  textures_.Trim(frame_, incoming);
  LoadPictures(wanted);
  game_log::Debugf("screen: frame {} made {} pictures ({:.1f} MB) in {:.1f} ms", frame_,
                   wanted.size(), static_cast<double>(incoming) / (1 << 20),
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void SdlScreen::PrepareScene() {
  FollowOutputSize();
  SpritesNamed named;
  for (engine::Component* c : world_.FindObjectsOfType<engine::Component>(true)) c->VisitFields(named);
  // What shows at once is made at the size it is drawn, and first; the rest at the window's
  // scale, as a picture that first comes into view is.
  BuildDrawList(
      world_, [this](const engine::Sprite& s) { return SpriteSize(s); }, list_);
  struct Drawn {
    float x, y;
  };
  std::unordered_map<const engine::Sprite*, Drawn> drawn;
  std::vector<const engine::Sprite*> order;
  for (const DrawCommand& cmd : list_.commands) {
    if (cmd.kind != DrawCommand::Kind::Textured || !cmd.sprite || !list_.CanShow(cmd)) continue;
    const auto [x, y] = ScaleDrawn(cmd, list_);
    auto [at, fresh] = drawn.try_emplace(cmd.sprite, Drawn{x, y});
    if (fresh) order.push_back(cmd.sprite);
    at->second = {std::max(at->second.x, x), std::max(at->second.y, y)};
  }
  // What the objects name and does not show yet waits for the frames' idle time; what is
  // made already stays.
  std::vector<Wanted> wanted;
  size_t kept = 0, incoming = 0;
  toPrepare_.clear();
  toRemake_.clear();
  for (const engine::SpriteRef& sprite : named.sprites) {
    if (drawn.contains(sprite.get())) continue;
    TextureSlot* slot = Decodable(*sprite) ? SlotOf(*sprite) : nullptr;
    if (slot && slot->texture) {
      slot->lastDrawn = frame_ + 1;
      kept += slot->bytes;
    } else if (slot && !slot->failed && !slot->pixels) {
      toPrepare_.push_back(sprite);
    }
  }
  for (const engine::Sprite* sprite : order) {
    if (!Decodable(*sprite)) continue;
    TextureSlot* slot = SlotOf(*sprite);
    if (!slot || slot->failed || slot->pixels) continue;
    const Drawn scale = drawn.at(sprite);
    if (slot->texture && scale.x <= slot->scaleX * kGrown && scale.y <= slot->scaleY * kGrown) {
      slot->lastDrawn = frame_ + 1;  // counted as drawn in the scene's first frame: kept
      kept += slot->bytes;
      continue;
    }
    if (slot->texture) textures_.Release(*slot);
    wanted.push_back({slot, sprite, scale.x, scale.y});
    incoming += BytesMade(*sprite, scale.x, scale.y);
  }
  // A scene may name more pictures than the budget holds (every dress of the wardrobe): those
  // past three quarters of it are left to be made when first drawn, so that what is made
  // ahead is not let go again before it shows.
  const size_t room = textures_.budget() == 0 ? SIZE_MAX : textures_.budget() / 4 * 3;
  prepareRoom_ = room > kept + incoming ? room - kept - incoming : 0;
  if (wanted.empty()) return;
  // The last scene's pictures go first; this one's are counted as drawn in its first frame.
  textures_.Trim(frame_ + 1, incoming);
  LoadPictures(wanted);
  for (const Wanted& w : wanted) w.slot->lastDrawn = frame_ + 1;
}

void SdlScreen::PrepareWhileIdle(std::chrono::steady_clock::time_point due) {
  using Clock = std::chrono::steady_clock;
  // What a picture takes to make, from the window's runs: about 3 ms a megabyte on one core.
  const auto expected = [](size_t bytes) {
    return std::chrono::microseconds(500 + static_cast<int64_t>(bytes) * 3000 / (1 << 20));
  };
  // Pictures made ahead at a size that was not the one they show at go first.
  while (!toRemake_.empty()) {
    const Remake& r = toRemake_.front();
    const std::shared_ptr<void> data = r.data.lock();  // gone with its sprite: nothing to do
    TextureSlot* slot = data ? AsTextureSlot(data) : nullptr;
    if (slot && slot->texture && !slot->failed) {
      const size_t bytes = BytesMade(*r.sprite, r.scaleX, r.scaleY);
      if (Clock::now() + expected(bytes) > due) return;  // the next idle time
      textures_.Release(*slot);
      LoadPictures({{slot, r.sprite, r.scaleX, r.scaleY}});
    }
    toRemake_.erase(toRemake_.begin());
  }
  size_t done = 0;
  while (done < toPrepare_.size()) {
    const engine::Sprite& sprite = *toPrepare_[done];
    TextureSlot* slot = Decodable(sprite) ? SlotOf(sprite) : nullptr;
    if (!slot || slot->failed || slot->pixels || slot->texture) {
      ++done;  // nothing to make, or made by a frame that showed it
      continue;
    }
    const size_t bytes = BytesMade(sprite, pictureScale_, pictureScale_);
    // Made ahead only into room the budget has free: letting a picture go for one that may
    // never show would only move the decoding into a later frame.
    const bool fits = textures_.budget() == 0 ||
                      textures_.residentBytes() + bytes <= textures_.budget();
    if (bytes > prepareRoom_ || !fits || expected(bytes) > pacer_.period()) {
      ++done;  // left to be made when first drawn
      continue;
    }
    if (Clock::now() + expected(bytes) > due) break;  // the next idle time
    LoadPictures({{slot, &sprite, pictureScale_, pictureScale_}});
    slot->guessed = slot->texture != nullptr;
    prepareRoom_ -= bytes;
    ++done;
  }
  toPrepare_.erase(toPrepare_.begin(), toPrepare_.begin() + static_cast<std::ptrdiff_t>(done));
}

bool SdlScreen::Decodable(const engine::Sprite& sprite) {
  return sprite.width > 0 && sprite.height > 0 && sprite.file.extension() == ".png";
}

SDL_Texture* SdlScreen::TextureFor(const engine::Sprite& sprite) {
  TextureSlot* slot = SlotOf(sprite);
  if (!slot) return nullptr;
  if (slot->texture) {
    slot->lastDrawn = frame_;
    return slot->texture;
  }
  if (slot->failed) return nullptr;
  slot->owner = life_;
  slot->visible = {0, 0, -1, -1};  // not examined (LoadPictures examines what it decodes)
  slot->tiles.clear();
  slot->scaleX = slot->scaleY = 1.0f;
  if (slot->pixels) {
    const SharedPicture& img = *slot->pixels;
    if (!img.empty() && img.size >= static_cast<size_t>(img.width) * img.height * 4) {
      textures_.Trim(frame_, img.size);
      slot->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        img.width, img.height);
      if (slot->texture)
        SDL_UpdateTexture(slot->texture, nullptr, img.pixels.get(), img.width * 4);
    }
  } else {
    if (Decodable(sprite)) {
      textures_.Trim(frame_, BytesMade(sprite, pictureScale_, pictureScale_));
      LoadPictures({{slot, &sprite, pictureScale_, pictureScale_}});
    }
    if (slot->texture) return slot->texture;  // made, sized and counted there
    // Not a PNG, or not one libpng reads: SDL_image knows more formats (and says why).
    slot->texture = IMG_LoadTexture(renderer_, sprite.file.c_str());
  }
  if (!slot->texture) {
    slot->failed = true;
    game_log::Warnf("screen: cannot load the picture of sprite '{}' ({}): {}", sprite.path,
                    sprite.file.string(), IMG_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
  SDL_QueryTexture(slot->texture, nullptr, nullptr, &slot->width, &slot->height);
  textures_.Track(sprite.texture, *slot, frame_);
  return slot->texture;
}

engine::Vec2 SdlScreen::SpriteSize(const engine::Sprite& sprite) {
  if (sprite.width > 0 && sprite.height > 0)
    return {static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
  if (!TextureFor(sprite)) return {};
  const TextureSlot* slot = AsTextureSlot(sprite.texture);
  return slot ? engine::Vec2{static_cast<float>(slot->width), static_cast<float>(slot->height)}
              : engine::Vec2{};
}

size_t SdlScreen::BytesMade(const engine::Sprite& sprite, float scaleX, float scaleY) {
  // As the budget counts them: at the picture's own size, or larger when grown.
  const float grown = std::max({scaleX, scaleY, 1.0f});
  return static_cast<size_t>(static_cast<float>(sprite.width) * grown) *
         static_cast<size_t>(static_cast<float>(sprite.height) * grown) * 4;
}

int SdlScreen::TexturePixels(int picturePixels, float scale) {
  const int pixels =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(picturePixels) * scale)));
  // Within a pixel of its own size a picture is left as it is (the copy snaps to it).
  return std::abs(pixels - picturePixels) <= 1 ? picturePixels : pixels;
}

std::pair<float, float> SdlScreen::ScaleDrawn(const DrawCommand& cmd, const DrawList& list) const {
  // Output pixels per picture pixel along the picture's own axes, never below the window's
  // scale (a picture that pops in from nothing is not made tiny first, then again as it
  // grows) nor above twice its own size. Only a rectangle says it plainly; other shapes take
  // the window's scale.
  const engine::Sprite& sprite = *cmd.sprite;
  float x = pictureScale_, y = pictureScale_;
  if (cmd.isQuad) {
    const DrawVertex* v = &list.vertices[cmd.firstVertex];
    const DrawVertex &bl = v[0], &br = v[1], &tl = v[5];
    const float du = std::fabs(br.uv.x - bl.uv.x) * static_cast<float>(sprite.width);
    const float dv = std::fabs(tl.uv.y - bl.uv.y) * static_cast<float>(sprite.height);
    const float out = OutputScale();
    if (du > 0.5f) x = std::max(x, (br.position - bl.position).Length() * out / du);
    if (dv > 0.5f) y = std::max(y, (tl.position - bl.position).Length() * out / dv);
  }
  return {std::min(x, kMaxGrowth), std::min(y, kMaxGrowth)};
}

void SdlScreen::FollowOutputSize() {
  // Pictures are made at the scale the game's area has in the window: larger than the design,
  // they stay at their own size (and are stretched when drawn); when the window changes size
  // every picture made at the old scale is made again.
  const float scale = std::min(1.0f, OutputScale());
  if (std::fabs(scale - pictureScale_) < 1e-4f) return;
  pictureScale_ = scale;
  textures_.DropAll();
  turned_.Clear();
}

void SdlScreen::DrawFrame() {
  const DrawingTime timed(drawingNs_);
  ++frame_;
  overlaysDrawn_ = false;
  FollowOutputSize();
  BuildDrawList(
      world_, [this](const engine::Sprite& s) { return SpriteSize(s); }, list_);
  LoadTexturesOf(list_);
  // The letterbox bars stay black; the camera's colour fills the game's area only (a window
  // of the design's shape has no bars, and one clear does it all).
  const SDL_Color bg = ToSdl(list_.clearColor);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  const engine::Vec2 out = outputSize();
  const float scale = OutputScale();
  const bool bars = std::fabs(static_cast<float>(viewport.w) * scale - out.x) > 1.5f ||
                    std::fabs(static_cast<float>(viewport.h) * scale - out.y) > 1.5f;
  SDL_SetRenderDrawColor(renderer_, bars ? 0 : bg.r, bars ? 0 : bg.g, bars ? 0 : bg.b, 255);
  SDL_RenderClear(renderer_);
  if (bars) {
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    const SDL_FRect all{0, 0, kDesignW, kDesignH};
    SDL_RenderFillRectF(renderer_, &all);
  }
  Execute(list_);
  turned_.Evict(frame_);
  text_->Evict(frame_);
  textures_.Trim(frame_);
  currentAfter_ = world_.InFrame() ? -1 : world_.time().frameCount();
}

void SdlScreen::Flush(SDL_Texture* texture) {
  if (batch_.empty()) return;
  if (SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()),
                         nullptr, 0) != 0 &&
      reported_.insert(std::string("geometry:") + SDL_GetError()).second)
    game_log::Warnf("screen: SDL refused {} triangles ({})", batch_.size() / 3, SDL_GetError());
  batch_.clear();
}

void SdlScreen::SetClip(const std::optional<ClipRect>& clip) {
  if (clip == clip_) return;
  Flush(batchTexture_);
  clip_ = clip;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Given in logical (design) pixels, SDL scales the rectangle through the letterbox into
  // output pixels itself. Rounded outwards, so a view's own edge is not shaved off.
  const float x0 = std::floor(clip->x0), y0 = std::floor(clip->y0);
  const SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0),
                   std::max(0, static_cast<int>(std::ceil(clip->x1) - x0)),
                   std::max(0, static_cast<int>(std::ceil(clip->y1) - y0))};
  SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlScreen::SnapToPixels(SDL_FRect& dst, int w, int h) const {
  // SDL copies pixel for pixel only when the copy's size in output pixels, cut to whole ones,
  // is the source's; a picture drawn at its own size misses that by rounding alone, and would
  // be stretched (resampled and blended) by less than a pixel. Its far edges move by under one.
  const float scale = OutputScale();
  if (std::fabs(dst.w * scale - static_cast<float>(w)) < 1.0f &&
      std::fabs(dst.h * scale - static_cast<float>(h)) < 1.0f) {
    dst.w = (static_cast<float>(w) + 0.5f) / scale;
    dst.h = (static_cast<float>(h) + 0.5f) / scale;
    return true;
  }
  return false;
}

bool SdlScreen::CropToVisible(const SDL_Rect& visible, int flip, SDL_Rect& src, SDL_FRect& dst) {
  if (visible.w < 0) return true;  // not known: copied whole
  // One axis: the texels [from, from + size) drawn over [at, at + length), the first texel at
  // the far end when mirrored, cut to the texels [show, show + shown).
  const auto cut = [](int show, int shown, bool mirrored, int& from, int& size, float& at,
                      float& length) {
    const int first = std::max(from, show), end = std::min(from + size, show + shown);
    if (end <= first) return false;
    const float perTexel = length / static_cast<float>(size);
    at += static_cast<float>(mirrored ? from + size - end : first - from) * perTexel;
    length = static_cast<float>(end - first) * perTexel;
    from = first;
    size = end - first;
    return true;
  };
  return cut(visible.x, visible.w, (flip & SDL_FLIP_HORIZONTAL) != 0, src.x, src.w, dst.x,
             dst.w) &&
         cut(visible.y, visible.h, (flip & SDL_FLIP_VERTICAL) != 0, src.y, src.h, dst.y, dst.h);
}

bool SdlScreen::DrawAsRect(const DrawCommand& cmd, const DrawList& list, SDL_Texture* texture) {
  // An upright quad (most of a menu) goes through SDL's rectangle copy, which the software
  // renderer does as a plain blit: several times faster than rasterising two triangles.
  if (!cmd.isQuad) return false;
  const DrawVertex* v = &list.vertices[cmd.firstVertex];
  const DrawVertex &bl = v[0], &br = v[1], &tr = v[2], &tl = v[5];
  const bool upright = bl.position.y == br.position.y && br.position.x == tr.position.x &&
                       tl.position.x == bl.position.x && tl.position.y == tr.position.y &&
                       v[3].position == bl.position && v[4].position == tr.position &&
                       bl.uv.y == br.uv.y && br.uv.x == tr.uv.x && tl.uv.x == bl.uv.x &&
                       tl.uv.y == tr.uv.y;
  const auto same = [](Rgba8 a, Rgba8 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  if (!upright || !same(bl.color, br.color) || !same(bl.color, tr.color) ||
      !same(bl.color, tl.color))
    return false;
  Flush(batchTexture_);
  const float x0 = std::min(bl.position.x, tr.position.x),
              x1 = std::max(bl.position.x, tr.position.x);
  const float y0 = std::min(bl.position.y, tr.position.y),
              y1 = std::max(bl.position.y, tr.position.y);
  SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  const SDL_Color c = ToSdl(bl.color);
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return true;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // The corner at the smaller x (y) on screen shows the texture's u (v) there: a larger one
  // means the picture is mirrored along that axis.
  const bool leftIsBl = bl.position.x <= tr.position.x;
  const float uLeft = leftIsBl ? bl.uv.x : tr.uv.x, uRight = leftIsBl ? tr.uv.x : bl.uv.x;
  const bool topIsTl = tl.position.y <= bl.position.y;
  const float vTop = topIsTl ? tl.uv.y : bl.uv.y, vBottom = topIsTl ? bl.uv.y : tl.uv.y;
  const int flip =
      (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
  const float u0 = std::min(uLeft, uRight), u1 = std::max(uLeft, uRight);
  const float v0 = std::min(vTop, vBottom), v1 = std::max(vTop, vBottom);
  SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
               static_cast<int>(std::lround(v0 * static_cast<float>(th))),
               std::max(1, static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw)))),
               std::max(1, static_cast<int>(std::lround((v1 - v0) * static_cast<float>(th))))};
  const TextureSlot* slot = cmd.sprite ? AsTextureSlot(cmd.sprite->texture) : nullptr;
  // A copy pixel for pixel leaves the picture's see-through margins out, to the same pixels;
  // a stretched one is left whole, since cutting it would move SDL's sampling by a fraction.
  const bool exact = SnapToPixels(dst, src.w, src.h);
  if (exact && slot && !CropToVisible(slot->visible, flip, src, dst))
    return true;  // nothing of it shows
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  if (exact && flip == 0 && slot && !slot->tiles.empty() && slot->texture == texture) {
    CopyByTiles(*slot, src, dst, c.a == 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
  }
  // A picture without a see-through pixel, drawn at full alpha, is copied: blending it would
  // give the same pixels, slower (a full-screen background takes half the time).
  const bool copy = slot && slot->opaque && c.a == 255;
  if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Triangles tint through their vertices; a modulation left on the texture would tint twice.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

bool SdlScreen::DrawTurned(const DrawCommand& cmd, const DrawList& list, SDL_Texture* texture) {
  if (!software_ || cmd.kind != DrawCommand::Kind::Textured || !cmd.sprite) return false;
  const TextureSlot* slot = AsTextureSlot(cmd.sprite->texture);
  if (!slot || slot->pixels) return false;  // only the file pictures' textures are readable
  const float scale = OutputScale();
  std::array<DrawVertex, 6> quad;
  for (size_t i = 0; i < quad.size(); ++i) {
    quad[i] = list.vertices[cmd.firstVertex + i];
    quad[i].position = quad[i].position * scale;
  }
  const auto block = turned_.Get(renderer_, slot, texture, quad.data(), frame_);
  if (!block) return false;
  Flush(batchTexture_);
  // Whole output pixels, nudged inside them so that SDL's truncation lands on the same ones.
  const SDL_FRect dst{(static_cast<float>(block->x) + 0.25f) / scale,
                      (static_cast<float>(block->y) + 0.25f) / scale,
                      (static_cast<float>(block->w) + 0.5f) / scale,
                      (static_cast<float>(block->h) + 0.5f) / scale};
  SDL_RenderCopyF(renderer_, block->texture, nullptr, &dst);
  return true;
}

void SdlScreen::CopyByTiles(const TextureSlot& slot, const SDL_Rect& src, const SDL_FRect& dst,
                            bool fullAlpha) {
  // Runs of squares of one kind along each row of squares: the see-through ones are left out,
  // the solid ones copied without blending (at full alpha), the rest blended. Each run lands
  // on the whole output pixels the copy as one would have covered.
  constexpr int kTile = TextureSlot::kTile;
  const float scale = OutputScale();
  const int x0 = static_cast<int>(dst.x * scale), y0 = static_cast<int>(dst.y * scale);
  const auto at = [scale](int pixel) { return (static_cast<float>(pixel) + 0.25f) / scale; };
  const auto length = [scale](int pixels) { return (static_cast<float>(pixels) + 0.5f) / scale; };
  const int rows = static_cast<int>(slot.tiles.size()) / slot.tileColumns;
  for (int ty = src.y / kTile; ty < rows && ty * kTile < src.y + src.h; ++ty) {
    const int top = std::max(src.y, ty * kTile), bottom = std::min(src.y + src.h, (ty + 1) * kTile);
    int tx = src.x / kTile;
    while (tx < slot.tileColumns && tx * kTile < src.x + src.w) {
      const uint8_t kind = slot.tiles[static_cast<size_t>(ty) * slot.tileColumns + tx];
      const int left = std::max(src.x, tx * kTile);
      while (tx < slot.tileColumns && tx * kTile < src.x + src.w &&
             slot.tiles[static_cast<size_t>(ty) * slot.tileColumns + tx] == kind)
        ++tx;
      const int right = std::min(src.x + src.w, tx * kTile);
      if (kind == TextureSlot::kSeeThrough) continue;
      const SDL_Rect part{left, top, right - left, bottom - top};
      const SDL_FRect to{at(x0 + left - src.x), at(y0 + top - src.y), length(right - left),
                         length(bottom - top)};
      const bool copy = kind == TextureSlot::kSolid && fullAlpha;
      if (copy) SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopyF(renderer_, slot.texture, &part, &to);
      if (copy) SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    }
  }
}

void SdlScreen::Execute(const DrawList& list) {
  // Neighbouring commands with the same texture go to SDL as one batch of triangles.
  SDL_Texture*& current = batchTexture_;
  current = nullptr;
  for (const DrawCommand& cmd : list.commands) {
    if (!list.CanShow(cmd)) continue;
    SetClip(cmd.clip);
    if (cmd.kind == DrawCommand::Kind::Text) {
      Flush(current);
      DrawText(cmd);
      continue;
    }
    if (!HasArea(cmd, list)) continue;
    SDL_Texture* texture = nullptr;
    if (cmd.kind == DrawCommand::Kind::Textured) {
      texture = cmd.sprite ? TextureFor(*cmd.sprite) : nullptr;
      if (!texture) continue;
    } else if (cmd.kind == DrawCommand::Kind::Disc) {
      texture = disc_;
    }
    if (DrawAsRect(cmd, list, texture)) continue;
    if (texture != current) {
      Flush(current);
      current = texture;
    }
    const auto push = [this](const DrawVertex& v) {
      batch_.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    };
    if (cmd.isQuad && texture && DrawTurned(cmd, list, texture)) continue;
    if (cmd.isQuad && texture) {
      // A turned quad goes as four triangles around its centre: SDL 2.26's software renderer
      // takes two triangles that form an upright rectangle for a rectangle copy and loses a
      // quarter turn of the texture on the way.
      const DrawVertex* q = &list.vertices[cmd.firstVertex];
      const DrawVertex &bl = q[0], &br = q[1], &tr = q[2], &tl = q[5];
      const DrawVertex centre{(bl.position + tr.position) / 2, (bl.uv + tr.uv) / 2, bl.color};
      const std::array<const DrawVertex*, 5> ring{&bl, &br, &tr, &tl, &bl};
      for (size_t i = 0; i + 1 < ring.size(); ++i) {
        push(centre);
        push(*ring[i]);
        push(*ring[i + 1]);
      }
      continue;
    }
    for (uint32_t i = 0; i < cmd.vertexCount; ++i) push(list.vertices[cmd.firstVertex + i]);
  }
  Flush(current);
  // The overlays, the captures and the next frame's clear see the whole area again.
  SetClip(std::nullopt);
}

void SdlScreen::DrawText(const DrawCommand& cmd) {
  const engine::Text& t = *cmd.text;
  const float out = OutputScale();
  const float sx = cmd.transform.ScaleX() * out,
              sy = cmd.transform.ScaleY() * out;  // pixels per local unit
  if (sx < 1e-3f || sy < 1e-3f) return;
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * sy));
  const int wrap = static_cast<int>(cmd.rectW * sx);
  const TextCache::Entry* e =
      text_->Get(t.text, t.font, pixelSize, wrap, AlignOf(t.alignment), frame_);
  if (!e) return;
  // The label's box in the object's local space: placed by the alignment, centred upright.
  const float w = static_cast<float>(e->width) / sx, h = static_cast<float>(e->height) / sy;
  float x0 = cmd.rectX + (cmd.rectW - w) / 2;
  if (t.alignment == engine::Text::Alignment::Left) x0 = cmd.rectX;
  if (t.alignment == engine::Text::Alignment::Right) x0 = cmd.rectX + cmd.rectW - w;
  const float y0 = cmd.rectY + (cmd.rectH - h) / 2;
  const SDL_Color c = ToSdl(cmd.color);
  const Affine2& m = cmd.transform;
  if (m.b == 0 && m.c == 0) {
    // Upright (the usual label): a rectangle copy, as for pictures.
    const engine::Vec2 p0 = m.Apply({x0, y0 + h}), p1 = m.Apply({x0 + w, y0});
    SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                  std::fabs(p1.y - p0.y)};
    SnapToPixels(dst, e->width, e->height);
    const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d > 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_RenderCopyExF(renderer_, e->texture, nullptr, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(e->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(e->texture, 255);
    return;
  }
  const auto vertex = [&](float x, float y, float u, float v) {
    const engine::Vec2 p = cmd.transform.Apply({x, y});
    return SDL_Vertex{{p.x, p.y}, c, {u, v}};
  };
  const SDL_Vertex bl = vertex(x0, y0, 0, 1), br = vertex(x0 + w, y0, 1, 1);
  const SDL_Vertex tr = vertex(x0 + w, y0 + h, 1, 0), tl = vertex(x0, y0 + h, 0, 0);
  const std::array<SDL_Vertex, 6> quad{bl, br, tr, bl, tr, tl};
  SDL_RenderGeometry(renderer_, e->texture, quad.data(), static_cast<int>(quad.size()), nullptr, 0);
}

}  // namespace render::sdl
