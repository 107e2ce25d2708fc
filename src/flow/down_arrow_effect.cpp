/*
 * Moves between the starting world position and 0.2 units below it, half a second each way, with
 * target z 0.
 */
#include "flow/down_arrow_effect.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace flow {

void DownArrowEffect::Start() {
  const engine::Vec3 p = transform().position();
  tween::Tween::Move(gameObject(), {p.x, p.y - 0.2f, 0}, 0.5f).SetEase(tween::Ease::OutSine).SetLoops(-1, true);
}

}  // namespace flow
