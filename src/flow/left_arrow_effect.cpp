/*
 * Moves between the starting world position and 0.2 units right of it, half a second each way,
 * with target z 0.
 */
#include "flow/left_arrow_effect.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace flow {

void LeftArrowEffect::Start() {
  const engine::Vec3 p = transform().position();
  tween::Tween::Move(gameObject(), {p.x + 0.2f, p.y, 0}, 0.5f).SetEase(tween::Ease::OutSine).SetLoops(-1, true);
}

}  // namespace flow
