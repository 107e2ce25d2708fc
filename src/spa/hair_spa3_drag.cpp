/*
 * Routes a press or release by tool name: the straightener and the scissors get their own effects,
 * and any other tool goes to `WashToolExtras`. The controller is looked up on each call through
 * `HairSpa3::instance`.
 */
#include "spa/hair_spa3_drag.h"

#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/tween/tween.h"
#include "spa/hair_spa3.h"
#include "spa/spa_objects.h"

namespace spa {

void HairSpa3Drag::PressExtras(std::string_view toolName) {
  // The comparison is exact, including the small "s" here and the capital one in "Scissor".
  if (toolName == "straightner") {
    StraightenerExtras(true);
  } else if (toolName == "Scissor") {
    ScissorExtras(true);
  } else {
    // False as the last argument reverses the guides: they show at rest and hide while the tool is
    // held.
    WashToolExtras(toolName, HairSpa3::instance.Get(), true, false);
  }
}

void HairSpa3Drag::ReleaseExtras(std::string_view toolName) {
  if (toolName == "straightner") {
    StraightenerExtras(false);
  } else if (toolName == "Scissor") {
    ScissorExtras(false);
  } else {
    WashToolExtras(toolName, HairSpa3::instance.Get(), false, false);
  }
}

void HairSpa3Drag::StraightenerExtras(bool press) {
  if (HairSpa3* variant = HairSpa3::instance.Get()) SetActive(variant->CombArrow, !press);
  engine::GameObject& tool = gameObject();
  if (engine::GameObject* plate = ChildAt(tool, 0)) {
    // A press lifts the plate to order 401 and turns it by 16 degrees; a release returns it to
    // order 6 and angle 0.
    SetDrawingOrder(*plate, press ? kPlateHeldOrder : kPlateRestOrder);
    plate->transform().SetLocalRotationZ(press ? kPlateTurn : 0.0f);
  }
  if (engine::ParticleSystem* steam = ChildEffect(tool, 2)) press ? steam->Play() : steam->Stop();
}

void HairSpa3Drag::ScissorExtras(bool press) {
  HairSpa3* variant = HairSpa3::instance.Get();
  engine::GameObject* guide = variant != nullptr ? variant->CuttingArrow.Get() : nullptr;
  // Covers both a missing controller and a missing guide.
  if (guide == nullptr) return;
  const float s = press ? 1.0f : 0.0f;
  // The guide is scaled between 0 and 1 and stays active; `CuttingHairs` is what switches it off
  // for good.
  tween::Tween::Scale(*guide, {s, s, s}, 0.4f).SetEase(tween::Ease::OutBounce);
}

}  // namespace spa
