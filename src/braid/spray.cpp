/*
 * Passes the end of a spray animation on to the running decoration scene, with separate handlers
 * for hair and braid. When no scene is running, the call logs an error and changes nothing.
 */
#include "braid/spray.h"

#include "braid/braid_decoration.h"
#include "platform/engine/fields.h"
#include "platform/log/log.h"

namespace braid {

void Spray::HairsColoerd() {
  if (BraidDecoration* scene = BraidDecoration::instance.Get()) {
    scene->AfterSprayHairs();
  } else {
    game_log::Error("Spray: the hair spray ended with no decoration scene running");
  }
}

void Spray::BraidesColoerd() {
  if (BraidDecoration* scene = BraidDecoration::instance.Get()) {
    scene->AfterSprayBraid();
  } else {
    game_log::Error("Spray: the braid spray ended with no decoration scene running");
  }
}

void Spray::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, HairsColoerd);
  GAME_METHOD(m, BraidesColoerd);
}

}  // namespace braid
