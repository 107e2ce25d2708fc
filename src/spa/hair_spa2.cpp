/*
 * Runs the leaf picking, then the turn, then hands over to the shared wash. Picking is a loop:
 * TuserDrag readies the tweezers, TuserOnTrey carries a plucked leaf, and DropLeaf lays it on the
 * tray and calls TuserDrag again. The loop ends when picksCount passes kPicks or no leaf is left,
 * and EndPicking then brings up the turn button. TurnChar swaps the hair pictures and enters the
 * wash through ShampoCome.
 */
#include "spa/hair_spa2.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/engine/animation.h"
#include "platform/engine/collider_2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "play/button_effect.h"
#include "play/scale_object.h"
#include "spa/hair_spa2_drag.h"
#include "spa/spa_objects.h"

namespace spa {
namespace {

constexpr engine::Vec3 kOverTray{-21, -368, 0};
constexpr engine::Vec3 kTweezersRest{148, -360, 0};
constexpr int kLeafOnTrayOrder = 6;

}  // namespace

HairSpa2::~HairSpa2() { instance.ClearIf(this); }

void HairSpa2::Start() {
  instance.Set(this);
  ActivateEntry(Characters, core::GameManager::Instance().characterNum - 1, gameObject(), "Characters");
  CheckWashObjects("variant 2");
  ReportMissing(gameObject(), "variant 2",
                {{"Tuser", &Tuser}, {"Trey", &Trey}, {"Leaves", &Leaves}, {"TurnBtn", &TurnBtn},
                 {"DefaultBackHair2", &DefaultBackHair2}});
  engine::GameObject* tweezers = Tuser.Get();
  engine::GameObject* tray = Trey.Get();
  // Without the tweezers or the tray no leaf can be picked, so the picking ends at once and the
  // child still gets the turn button.
  if (tweezers == nullptr || tray == nullptr) {
    EndPicking();
    return;
  }
  tween::Tween::Scale(*tweezers, {103, 103, 103}, 0.9f).SetEase(tween::Ease::OutBounce);
  const engine::Ref<HairSpa2> self(this);
  // Both objects grow for 0.9 s but only the tray's tween carries on the chain. With the 0.1 s
  // delay the tweezers can be used about 1 s after the start.
  tween::Tween::Scale(*tray, {90, 90, 70}, 0.9f).SetEase(tween::Ease::OutBounce).SetOnComplete([self] {
    if (HairSpa2* v = self.Get()) v->Invoke([v] { v->TuserDrag(); }, 0.1f);
  });
}

// Looks through the leaves in child order and takes the first whose collider is enabled. A plucked
// leaf must therefore lose its enabled collider or leave this parent, or it would be found again.
const engine::GameObject* HairSpa2::NextLeaf() const {
  const engine::GameObject* leaves = Leaves.Get();
  if (leaves == nullptr) return nullptr;
  const engine::Transform& t = leaves->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const engine::GameObject& leaf = t.GetChild(i).gameObject();
    const auto* area = leaf.GetComponent<engine::Collider2D>();
    if (area != nullptr && area->enabled()) return &leaf;
  }
  return nullptr;
}

void HairSpa2::TuserDrag() {
  // Counted before the test: calls 1 to 8 each ready the tweezers for one leaf, and call 9 finds 9
  // > 8 and ends the picking.
  ++picksCount;
  engine::GameObject* tweezers = Tuser.Get();
  if (picksCount > kPicks || tweezers == nullptr) {
    EndPicking();
    return;
  }
  if (!LeafLeft()) {
    // A layout with fewer leaves than picks would leave the tweezers waiting for ever.
    game_log::Warnf("{}: no leaf left to pick after {} picks; the picking ends", gameObject().Path(), picksCount - 1);
    EndPicking();
    return;
  }
  tweezers->AddComponent<play::ButtonEffect>();
  tweezers->AddComponent<HairSpa2Drag>();
  SetTriggerEnabled(*tweezers, true);
  tween::Tween::ResumeAll(*tweezers);
  // Child 1 is the tip that touches the leaves; DropLeaf later looks for the plucked leaf as this
  // tip's first child.
  if (engine::GameObject* tip = ChildAt(*tweezers, 1)) SetTriggerEnabled(*tip, true);
  if (engine::GameObject* leaves = Leaves.Get()) {
    const engine::Transform& t = leaves->transform();
    for (int i = 0; i < t.childCount(); ++i) SetAnimationEnabled(t.GetChild(i).gameObject(), true);
  }
}

void HairSpa2::EndPicking() {
  // Lifts the count to at least 9, so an early end looks the same as a full one. With five leaves
  // the sixth call stops at 6 and the count becomes 9.
  picksCount = std::max(picksCount, kPicks + 1);
  game_log::Debug("Done");
  // This lambda holds a plain `this`, so the tween callback below tests its Ref before calling it.
  const auto showTurn = [this] {
    SetActive(Tuser, false);
    SetActive(Trey, false);
    SetActive(ArrowTurn, true);
    SetActive(TurnBtn, true);
  };
  engine::GameObject* tweezers = Tuser.Get();
  engine::GameObject* tray = Trey.Get();
  if (tweezers == nullptr || tray == nullptr) {
    showTurn();
    return;
  }
  tween::Tween::Scale(*tweezers, {50, 50, 103}, 0.9f).SetEase(tween::Ease::OutBounce);
  const engine::Ref<HairSpa2> self(this);
  tween::Tween::Scale(*tray, {10, 10, 70}, 0.9f).SetEase(tween::Ease::OutBounce).SetOnComplete([self, showTurn] {
    if (self.Get() != nullptr) showTurn();
  });
}

void HairSpa2::TuserOnTrey() {
  // Set when the carrying begins, not when the leaf lands: the 0.5 s wait and the 0.5 s flight
  // still follow.
  TuserCount = 1;
  Invoke(
      [this] {
        engine::GameObject* tweezers = Tuser.Get();
        if (tweezers == nullptr) return;
        const engine::Ref<HairSpa2> self(this);
        tween::Tween::MoveLocal(*tweezers, kOverTray, 0.5f).SetEase(tween::Ease::Linear).SetOnComplete([self] {
          if (HairSpa2* v = self.Get()) v->DropLeaf();
        });
      },
      0.5f);
}

void HairSpa2::DropLeaf() {
  engine::GameObject* tweezers = Tuser.Get();
  if (tweezers == nullptr) return;
  SetWorkLook(*tweezers, false);  // open again
  engine::GameObject* tip = ChildAt(*tweezers, 1);
  engine::GameObject* leaf = tip != nullptr ? ChildAt(*tip, 0) : nullptr;
  engine::GameObject* tray = Trey.Get();
  if (leaf != nullptr && tray != nullptr) {
    leaf->transform().SetParent(&tray->transform());
    // Relies on SetParent adding the leaf as the last child: with three children before, the count
    // is now 4 and the leaf is at index 3.
    engine::GameObject& dropped = tray->transform().GetChild(tray->transform().childCount() - 1).gameObject();
    // Must come after the change of parent, because the position is local: zero now means the
    // tray's own origin.
    dropped.transform().SetLocalPosition({0, 0, 0});
    SetDrawingOrder(dropped, kLeafOnTrayOrder);
    RemoveAll<engine::Animation>(dropped);
  } else {
    game_log::Warnf("{}: the tweezers reached the tray without a leaf", gameObject().Path());
  }
  // Reached with or without a leaf, so a lost leaf costs one round but does not stop the loop.
  Praise();
  const engine::Ref<HairSpa2> self(this);
  tween::Tween::MoveLocal(*tweezers, kTweezersRest, 0.3f).SetEase(tween::Ease::Linear).SetOnComplete([self] {
    if (HairSpa2* v = self.Get()) v->TuserDrag();
  });
}

void HairSpa2::TurnChar() {
  // A second tap would otherwise call ShampoCome again and start a second wash chain.
  if (turned_) return;
  turned_ = true;
  SetActive(ArrowTurn, false);
  SetActive(TurnBtn, false);
  SetActive(DefaultBackHair1, false);
  SetActive(FrontHair, false);
  SetActive(DefaultBackHair2, true);
  ShampoCome();
}

// Shampoo and dryer get the button effect and the other tools the scale effect; the drag is the
// same for all.
void HairSpa2::AddToolBehaviours(engine::GameObject& tool, WashTool which) {
  tool.AddComponent<HairSpa2Drag>();
  if (which == WashTool::Shampoo || which == WashTool::Dryer) {
    tool.AddComponent<play::ButtonEffect>();
  } else {
    tool.AddComponent<play::ScaleObject>();
  }
}

// Changes only the shower's duration. Its other departure values, and those of the other tools,
// stay as the base class gives them.
SpaVariant::Departure HairSpa2::DepartureOf(WashTool which) const {
  Departure d = SpaVariant::DepartureOf(which);
  if (which == WashTool::Shower) d.seconds = 0.5f;
  return d;
}

// Alpha 0 makes the dirt invisible but leaves the objects active, and a missing child is skipped.
void HairSpa2::WashOpenHair() {
  // Children 5 to 9 are the dirt the shower washes away.
  if (engine::GameObject* hair = OpenHair.Get())
    for (int i = 5; i <= 9; ++i)
      if (engine::GameObject* dirt = ChildAt(*hair, i)) SetColour(*dirt, {1, 1, 1, 0});
}

// The flag turned_ is not listed: it is state of one run, not something the scene sets.
void HairSpa2::VisitFields(engine::FieldVisitor& v) {
  SpaVariant::VisitFields(v);
  GAME_FIELD(v, Tuser);
  GAME_FIELD(v, TuserArrow);
  GAME_FIELD(v, Trey);
  GAME_FIELD(v, Leaves);
  GAME_FIELD(v, picksCount);
  GAME_FIELD(v, TuserCount);
  GAME_FIELD(v, ArrowTurn);
  GAME_FIELD(v, TurnBtn);
  GAME_FIELD(v, DefaultBackHair1);
  GAME_FIELD(v, FrontHair);
  GAME_FIELD(v, DefaultBackHair2);
}

void HairSpa2::VisitMethods(engine::MethodVisitor& m) {
  SpaVariant::VisitMethods(m);
  GAME_METHOD(m, TuserDrag);
  GAME_METHOD(m, TuserOnTrey);
  GAME_METHOD(m, TurnChar);
}

}  // namespace spa
