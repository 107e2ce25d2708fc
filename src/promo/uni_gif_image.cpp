/*
 * Plays a GIF by decoding the whole file up front and then swapping textures on a timer.
 * SetGifFromFile starts Load, which replaces the frame list and shows frame 0; Update advances
 * from there through Show. The loading_ flag admits one load at a time, and a request made
 * meanwhile is dropped without its callback.
 */
#include "promo/uni_gif_image.h"

#include <fstream>
#include <system_error>

#include "platform/engine/fields.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/gif_decoder.h"
#include "promo/promo_file_utils.h"

namespace promo {

void UniGifImage::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, m_rawImage); }

void UniGifImage::SetGifFromFile(std::string path, Loaded onLoaded) {
  if (path.empty()) {
    game_log::Error("URL is nothing.");
    return;
  }
  if (loading_) {
    game_log::Warn("Already loading.");
    return;
  }
  loading_ = true;
  StartCoroutine("Load", Load(std::move(path), std::move(onLoaded)));
}

engine::Task UniGifImage::Load(std::string path, Loaded onLoaded) {
  std::string bytes;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size <= kMaxFileBytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Missing, oversized, unreadable and zero-length files all arrive here with no bytes.
  if (bytes.empty()) {
    game_log::Error("File load error.\n");
    if (!ec && size > kMaxFileBytes)
      game_log::Errorf("UniGifImage: {} is {} bytes, more than the {} read", path, size, kMaxFileBytes);
    loading_ = false;
    co_return;
  }
  co_await engine::NextFrame{};  // the decode takes its own frame, not the one that asked
  std::string why;
  const auto anim = render::DecodeGif(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), {}, &why);
  loading_ = false;
  if (!anim) {
    game_log::Error("Gif texture get error.");
    game_log::Errorf("UniGifImage: {}: {}", path, why);
    co_return;
  }
  // The old animation keeps playing until this point, so a failed load leaves it in place.
  frames_.clear();
  for (const render::GifFrame& f : anim->frames)
    frames_.push_back({PromoFileUtils::SpriteFromTex2d(f.picture, path), f.delaySeconds});
  loopCount_ = anim->loopCount;
  width_ = anim->width;
  height_ = anim->height;
  loopsPlayed_ = 0;
  // Also resets current_, which Update uses as an index and which may lie beyond the end of a
  // shorter new list.
  Show(0);
  if (onLoaded) onLoaded(frames_);
}

void UniGifImage::Show(size_t frame) {
  current_ = frame;
  shownFor_ = 0;
  engine::RawImage* target = m_rawImage ? m_rawImage.Get() : GetComponent<engine::RawImage>();
  if (target != nullptr && frame < frames_.size()) target->texture = frames_[frame].m_texture2d;
}

void UniGifImage::Update() {
  if (frames_.size() < 2) return;
  if (loopCount_ > 0 && loopsPlayed_ >= loopCount_) return;
  shownFor_ += world().time().unscaledDeltaTime();
  // Show restarts the count from 0: with a 0.1 s delay and 0.04 s updates, the frame changes at
  // 0.12 s and the extra 0.02 s is dropped.
  if (shownFor_ < frames_[current_].m_delaySec) return;
  size_t next = current_ + 1;
  if (next >= frames_.size()) {
    next = 0;
    // With a loopCount of 2, the first wrap makes loopsPlayed_ 1 and shows frame 0; the second
    // makes it 2 and returns, and the test above stops later updates.
    if (loopCount_ > 0 && ++loopsPlayed_ >= loopCount_) return;  // stays on the last frame
  }
  Show(next);
}

}  // namespace promo
