/*
 * Moves a held pin with the finger and, on release, brings it back inside the camera's picture if
 * it lies beyond or too near an edge. Press and release also swap the visibility of two arrows,
 * but only for an object named Juicer.
 */
#include "braid/stickers_drag_pain.h"

#include <algorithm>

#include "braid/picture.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace braid {

void StickersDragPain::SetArrowAlphas(float arrow, float arrow2) {
  if (gameObject().name != "Juicer") return;
  if (engine::GameObject* a = world().Find("Arrow")) picture::SetColor(*a, {1, 1, 1, arrow});
  if (engine::GameObject* a = world().Find("Arrow2")) picture::SetColor(*a, {1, 1, 1, arrow2});
}

void StickersDragPain::Pressed() { SetArrowAlphas(0, 1); }

void StickersDragPain::Follow(engine::Vec3 at) { transform().SetPosition({at.x, at.y, 1}); }

void StickersDragPain::Released() {
  SetArrowAlphas(1, 0);
  KeepOnScreen();
}

void StickersDragPain::KeepOnScreen() {
  const engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) return;
  const engine::Vec3 at = transform().position();
  const engine::Vec3 low = camera->ScreenToWorldPoint({0, 0});
  const engine::Vec3 high =
      camera->ScreenToWorldPoint({engine::Camera::kDesignWidth, engine::Camera::kDesignHeight});
  // With the right edge at world x 5, a pin let go at 6 returns to 4.7. The view must be wider
  // than two margins, since clamp needs low not above high.
  const float x = std::clamp(at.x, low.x + kEdgeMargin, high.x - kEdgeMargin);
  const float y = std::clamp(at.y, low.y + kEdgeMargin, high.y - kEdgeMargin);
  if (x == at.x && y == at.y) return;
  game_log::Warnf("{}: let go off the picture at ({:.2f}, {:.2f}); put back at ({:.2f}, {:.2f})",
                  gameObject().Path(), at.x, at.y, x, y);
  transform().SetPosition({x, y, at.z});
}

}  // namespace braid
