/*
 * Tweens x and y to a scale of 1.1, an absolute value, while z keeps its own.
 */
#include "flow/scale_btn_effect.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace flow {

void ScaleBtnEffect::Start() {
  tween::Tween::Scale(gameObject(), {1.1f, 1.1f, transform().localScale().z}, 0.5f)
      .SetEase(tween::Ease::OutElastic)
      .SetLoops(-1, true);
}

}  // namespace flow
