/*
 * Tilts the object by 2 degrees, then swings it at 15 degrees a second: 7 degrees from level,
 * about 0.47 s.
 */
#include "flow/buttoneffect2.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace flow {

void buttoneffect2::Start() {
  transform().SetLocalRotationZ(transform().localRotationZ() + 2);
  tween::Tween::Rotate(gameObject(), -5, 15).SetSpeedBased().SetEase(tween::Ease::Linear).SetLoops(-1, true);
}

}  // namespace flow
