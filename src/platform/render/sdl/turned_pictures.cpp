/*
 * Turns a parallelogram of textured vertices into an upright texture of the output pixels it
 * covers, and keeps it for later frames. Get checks the shape, looks the quad up by its exact
 * geometry, colour and source, and on a miss samples the source's pixels on the CPU. The map owns
 * the textures made: Evict drops those the given frame did not use, Clear drops them all and must
 * run while their renderer still lives.
 */
#include "platform/render/sdl/turned_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace render::sdl {

TurnedPictures::~TurnedPictures() { Clear(); }

bool TurnedPictures::Key::operator==(const Key& o) const {
  // The corners are compared bit for bit, which agrees with the hash of the same bits; 0.0 and
  // -0.0 differ, which costs only a second block.
  return owner == o.owner && source == o.source && color == o.color && x == o.x && y == o.y &&
         std::memcmp(corner, o.corner, sizeof(corner)) == 0;
}

size_t TurnedPictures::Hash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.owner) ^ (std::hash<const void*>()(k.source) << 1);
  const auto mix = [&h](uint32_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  for (const auto& c : k.corner) {
    uint32_t a = 0, b = 0;
    std::memcpy(&a, &c[0], 4);
    std::memcpy(&b, &c[1], 4);
    mix(a);
    mix(b);
  }
  mix(k.color);
  mix(static_cast<uint32_t>(k.x) * 73856093u ^ static_cast<uint32_t>(k.y));
  return h;
}

std::optional<TurnedPictures::Block> TurnedPictures::Get(SDL_Renderer* renderer, const void* owner,
                                                         SDL_Texture* source,
                                                         const DrawVertex* quad, int64_t frame) {
  // Vertices 3 and 4 repeat bl and tr, so they are not read.
  const DrawVertex &bl = quad[0], &br = quad[1], &tr = quad[2], &tl = quad[5];
  // The key and the tint hold a single colour, so a quad shaded from corner to corner is turned
  // down.
  const Rgba8 c = bl.color;
  for (const DrawVertex* v : {&br, &tr, &tl})
    if (v->color.r != c.r || v->color.g != c.g || v->color.b != c.b || v->color.a != c.a)
      return std::nullopt;
  // A turned rectangle: tr is where bl, br and tl put it (else it is some other shape).
  const engine::Vec2 e1 = br.position - bl.position, e2 = tl.position - bl.position;
  const engine::Vec2 far = bl.position + e1 + e2;
  if (std::fabs(far.x - tr.position.x) > 0.01f || std::fabs(far.y - tr.position.y) > 0.01f)
    return std::nullopt;
  // The uvs must form a parallelogram as well, since one linear mapping has to serve both
  // triangles.
  const engine::Vec2 duv1 = br.uv - bl.uv, duv2 = tl.uv - bl.uv;
  if (std::fabs(bl.uv.x + duv1.x + duv2.x - tr.uv.x) > 1e-4f ||
      std::fabs(bl.uv.y + duv1.y + duv2.y - tr.uv.y) > 1e-4f)
    return std::nullopt;
  // The signed area spanned by the two edges; near zero the mapping cannot be inverted.
  const float det = e1.x * e2.y - e1.y * e2.x;
  if (std::fabs(det) < 1e-6f) return std::nullopt;
  float x0 = bl.position.x, x1 = x0, y0 = bl.position.y, y1 = y0;
  for (const DrawVertex* v : {&br, &tr, &tl}) {
    x0 = std::min(x0, v->position.x);
    x1 = std::max(x1, v->position.x);
    y0 = std::min(y0, v->position.y);
    y1 = std::max(y1, v->position.y);
  }
  // Rounded outwards to whole pixels: a quad from x 10.3 to 14.2 gives bx 10 and bw 5.
  const int bx = static_cast<int>(std::floor(x0)), by = static_cast<int>(std::floor(y0));
  const int bw = static_cast<int>(std::ceil(x1)) - bx, bh = static_cast<int>(std::ceil(y1)) - by;
  if (bw <= 0 || bh <= 0 || bw * bh > kMaxPixels) return std::nullopt;

  // The source is known by its address, not its contents, so after its pixels change or its
  // texture is replaced the old blocks must be cleared.
  Key key{owner, source, {}, static_cast<uint32_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a, bx, by};
  const DrawVertex* corners[3] = {&bl, &br, &tl};
  for (int i = 0; i < 3; ++i) {
    key.corner[i][0] = corners[i]->position.x - static_cast<float>(bx);
    key.corner[i][1] = corners[i]->position.y - static_cast<float>(by);
    key.corner[3 + i][0] = corners[i]->uv.x;
    key.corner[3 + i][1] = corners[i]->uv.y;
  }
  if (const auto it = blocks_.find(key); it != blocks_.end()) {
    // Marks the block as used, which keeps it through Evict for this frame.
    it->second.lastDrawn = frame;
    return it->second.block;
  }

  Uint32 format = 0;
  int tw = 0, th = 0, access = 0;
  if (SDL_QueryTexture(source, &format, &access, &tw, &th) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
    return std::nullopt;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source, nullptr, &pixels, &pitch) != 0) return std::nullopt;
  // Starts fully transparent, so the pixels skipped below stay see-through.
  std::vector<uint32_t> out(static_cast<size_t>(bw) * bh, 0);
  // Each output pixel's centre, taken back into the picture: the texel under it when inside,
  // tinted as the vertices say; see-through outside.
  const float invDet = 1.0f / det;
  const auto* texels = static_cast<const uint8_t*>(pixels);
  const auto tint = [](uint32_t v, int shift, uint8_t by8) {
    // Multiplies one channel and rounds to nearest: 200 by 128 gives 25727 / 255 = 100, and a
    // factor of 255 changes nothing.
    return ((((v >> shift) & 0xffu) * by8 + 127u) / 255u) << shift;
  };
  const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
  for (int y = 0; y < bh; ++y) {
    const float py = static_cast<float>(by + y) + 0.5f - bl.position.y;
    for (int x = 0; x < bw; ++x) {
      const float px = static_cast<float>(bx + x) + 0.5f - bl.position.x;
      // Solves p = s * e1 + t * e2 for the pixel centre. With e1 (4, 0), e2 (0, 2) and p (1, 0.5),
      // det is 8 and both s and t come to 0.25.
      const float s = (px * e2.y - py * e2.x) * invDet;
      const float t = (e1.x * py - e1.y * px) * invDet;
      if (s < 0.0f || s >= 1.0f || t < 0.0f || t >= 1.0f) continue;
      const float u = bl.uv.x + s * duv1.x + t * duv2.x, v = bl.uv.y + s * duv1.y + t * duv2.y;
      // Nearest texel; the clamp catches a uv of 1, which at 64 texels across would give column 64
      // instead of 63.
      const int tx = std::clamp(static_cast<int>(u * static_cast<float>(tw)), 0, tw - 1);
      const int ty = std::clamp(static_cast<int>(v * static_cast<float>(th)), 0, th - 1);
      uint32_t texel = 0;
      std::memcpy(&texel, texels + static_cast<size_t>(ty) * pitch + static_cast<size_t>(tx) * 4, 4);
      if (tinted)
        texel = tint(texel, 24, c.a) | tint(texel, 16, c.r) | tint(texel, 8, c.g) | tint(texel, 0, c.b);
      out[static_cast<size_t>(y) * bw + x] = texel;
    }
  }
  SDL_UnlockTexture(source);
  SDL_Texture* made =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bw, bh);
  // Nothing is stored on failure, so the next call tries again.
  if (!made) return std::nullopt;
  SDL_UpdateTexture(made, nullptr, out.data(), bw * 4);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  const Block block{made, bx, by, bw, bh};
  // The map keeps ownership: the caller gets a copy of the block whose texture lasts until Evict
  // or Clear.
  blocks_.emplace(key, Entry{block, frame});
  return block;
}

// Call it after the frame's drawing, or blocks still to be drawn in that frame are lost and made
// again.
void TurnedPictures::Evict(int64_t frame) {
  std::erase_if(blocks_, [frame](const auto& kv) {
    if (kv.second.lastDrawn >= frame) return false;
    SDL_DestroyTexture(kv.second.block.texture);
    return true;
  });
}

void TurnedPictures::Clear() {
  for (const auto& [key, entry] : blocks_) SDL_DestroyTexture(entry.block.texture);
  blocks_.clear();
}

}  // namespace render::sdl
