/*
 * Adds variant 2's own press and release effects to the shared tool drag: the tweezers are handled
 * here, the other tools by `WashToolExtras`.
 */
#include "spa/hair_spa2_drag.h"

#include "platform/engine/game_object.h"
#include "spa/hair_spa2.h"
#include "spa/spa_objects.h"

namespace spa {

void HairSpa2Drag::PressExtras(std::string_view toolName) {
  if (toolName == "tuser") {
    TweezerExtras(true);
    return;
  }
  // The last two arguments are the press state and the guide mode; true in the second shows the
  // guides while the tool is held.
  WashToolExtras(toolName, HairSpa2::instance.Get(), true, true);
}

void HairSpa2Drag::ReleaseExtras(std::string_view toolName) {
  if (toolName == "tuser") {
    TweezerExtras(false);
    return;
  }
  WashToolExtras(toolName, HairSpa2::instance.Get(), false, true);
}

void HairSpa2Drag::TweezerExtras(bool press) {
  HairSpa2* variant = HairSpa2::instance.Get();
  if (variant == nullptr) return;
  // The arrow shows the way to the first leaf only.
  if (variant->TuserCount == 0) SetActive(variant->TuserArrow, press);
  if (engine::GameObject* leaves = variant->Leaves.Get()) {
    const engine::Transform& t = leaves->transform();
    // Only leaves still under `Leaves` are switched; a plucked one hangs on the tweezers or lies
    // on the tray.
    for (int i = 0; i < t.childCount(); ++i) {
      engine::GameObject& leaf = t.GetChild(i).gameObject();
      SetAnimationEnabled(leaf, press);
      if (engine::GameObject* marker = ChildAt(leaf, 0)) marker->SetActive(press);
    }
  }
}

}  // namespace spa
