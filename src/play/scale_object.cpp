/*
 * Starts one looping scale tween; an object at scale (1, 1, 1) heads for (1.1, 1.1, 1).
 */
#include "play/scale_object.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace play {

void ScaleObject::Start() {
  const engine::Vec3 s = transform().localScale();
  tween::Tween::Scale(gameObject(), {s.x + 0.1f, s.y + 0.1f, s.z}, 0.5f)
      .SetEase(tween::Ease::InBack)
      .SetLoops(-1, true);
}

}  // namespace play
