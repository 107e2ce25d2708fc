/*
 * Counts down from 5, one step per CallTimer call, and reports a stall when the count runs out.
 * Enabling and disabling both rewind the animation and restore the count, so only steps within one
 * enabled stretch add up. No clock is read here: the pace is that of the calls.
 */
#include "ads/unscale_time.h"

#include <fmt/format.h>

#include "analytics/send_events.h"
#include "platform/engine/animation.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace ads {

void UnscaleTime::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, RealTime);
  GAME_FIELD(v, countxt);
  GAME_FIELD(v, ANRtxt);
}

void UnscaleTime::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, CallTimer); }

void UnscaleTime::ShowCount() {
  if (countxt) countxt->text = fmt::format("{}", RealTime);
}

void UnscaleTime::ResetAnimation(bool enabled) {
  if (auto* anim = GetComponent<engine::Animation>()) {
    anim->SetEnabled(enabled);
    anim->Rewind();
  }
}

void UnscaleTime::OnEnable() {
  ResetAnimation(true);
  RealTime = 5;
  ShowCount();
}

void UnscaleTime::OnDisable() {
  ResetAnimation(false);
  RealTime = 5;
  ShowCount();
}

void UnscaleTime::CallTimer() { StartCoroutine("Timer", Timer()); }

// Takes a single step and finishes without waiting, so each further step needs another CallTimer.
engine::Task UnscaleTime::Timer() {
  RealTime -= 1;
  ShowCount();
  // From 5 the calls leave 4, 3, 2, 1 and 0, so the fifth one reports.
  if (RealTime <= 0) {
    game_log::Error("ANR Generated");
    if (ANRtxt) ANRtxt->gameObject().SetActive(true);
    analytics::SendEvents::ANREvent(world().scenes().GetActiveScene().name);
  }
  co_return;
}

}  // namespace ads
