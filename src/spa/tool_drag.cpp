/*
 * Turns the press, the release and the removal of a tool into its drawing layer, sounds and
 * extras. Pressed and Released switch the held layer and then pass the object's name to the
 * subclass, which can hand the four wash tools on to WashToolExtras. OnDestroy covers the hold
 * that ends without a release, so the layer is undone either way.
 */
#include "spa/tool_drag.h"

#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "spa/contact_area.h"
#include "spa/spa_objects.h"
#include "spa/spa_variant.h"

namespace spa {

engine::Vec3 ToolDrag::WorkingPoint(engine::Vec3 finger) const {
  return ChildPointWith<ContactArea>(finger);
}

void ToolDrag::Pressed() {
  if (PlaysDragSound()) PlaySoundObject("DragSound");
  // A UI tool is drawn as a layer of its own while held, above the bar and Home.
  SetHeldOnTop(gameObject(), true);
  PressExtras(gameObject().name);
}

void ToolDrag::Released() {
  SetHeldOnTop(gameObject(), false);
  ReleaseExtras(gameObject().name);
}

void ToolDrag::OnDestroy() {
  // Taken away under the finger when its work is done: the tool flies home among the others.
  if (held()) SetHeldOnTop(gameObject(), false);
}

bool ToolDrag::WashToolExtras(std::string_view toolName, SpaVariant* variant, bool press, bool guideWhileHeld) {
  // Equality serves both guide styles. With guideWhileHeld true, a press shows the guide and a
  // release hides it; with it false, a press gives true == false, so the guide hides while held
  // and returns on release.
  const bool guideShown = press == guideWhileHeld;
  engine::GameObject& tool = gameObject();
  engine::GameObject* shampoArrow = variant != nullptr ? variant->ShampoArrow.Get() : nullptr;
  engine::GameObject* combArrow = variant != nullptr ? variant->CombArrow.Get() : nullptr;
  const auto guide = [guideShown](engine::GameObject* arrow) {
    if (arrow != nullptr) arrow->SetActive(guideShown);
  };
  if (toolName == "shampo") {
    guide(shampoArrow);
  } else if (toolName == "shower") {
    guide(shampoArrow);
    SetWorkLook(tool, press);
    if (engine::ParticleSystem* spray = ChildEffect(tool, 1)) press ? spray->Play() : spray->Stop();
    press ? PlaySoundObject("ShowerSound") : StopSoundObject("ShowerSound");
  } else if (toolName == "Dryer") {
    guide(shampoArrow);
    if (engine::ParticleSystem* air = ChildEffect(tool, 1)) press ? air->Play() : air->Stop();
    press ? PlaySoundObject("DryerSound") : StopSoundObject("DryerSound");
  } else if (toolName == "Comb") {
    guide(combArrow);
    SetWorkLook(tool, press);
    // Unlike the shower and the dryer, a press starts neither sparkle nor sound here; the release
    // only ends what has been started elsewhere meanwhile.
    if (!press) {
      if (engine::ParticleSystem* sparkle = ChildEffect(tool, 1)) sparkle->Stop();
      StopSoundObject("CombSound");
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace spa
