/*
 * Tilts the object 5 degrees first, so the looping tween to -5 swings from that offset angle.
 */
#include "play/button_effect.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace play {

void ButtonEffect::Start() {
  transform().SetLocalRotationZ(transform().localRotationZ() + 5);
  tween::Tween::Rotate(gameObject(), -5, 45).SetSpeedBased().SetEase(tween::Ease::Linear).SetLoops(-1, true);
}

}  // namespace play
