/*
 * Disables the Animation component on its own object when StopAnim is called; the method is
 * registered by name, and an object without an animation only logs a warning.
 */
#include "flow/stopanim.h"

#include "platform/engine/animation.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace flow {

void stopanim::StopAnim() {
  engine::Animation* animation = GetComponent<engine::Animation>();
  if (animation == nullptr) {
    game_log::Warnf("{}: StopAnim found no animation to stop", gameObject().Path());
    return;
  }
  animation->SetEnabled(false);
}

void stopanim::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, StopAnim); }

}  // namespace flow
