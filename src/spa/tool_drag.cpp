#include "spa/tool_drag.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "spa/contact_area.h"
#include "spa/spa_objects.h"
#include "spa/spa_variant.h"

namespace spa {

void ToolDrag::Start() { Rest(); }

void ToolDrag::Rest() {
  position = transform().localPosition();
  sortingOrder = DrawingOrderOf(gameObject());
  rested_ = true;
}

engine::Vec3 ToolDrag::WorkingPoint(engine::Vec3 finger) const {
  const engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const engine::GameObject& child = t.GetChild(i).gameObject();
    if (child.GetComponent<ContactArea>() != nullptr) return child.transform().position();
  }
  return finger;
}

bool ToolDrag::PointerWorld(engine::Vec3& out) const {
  engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) {
    game_log::Warnf("{}: no main camera; the tool cannot follow the finger", gameObject().Path());
    return false;
  }
  out = camera->ScreenToWorldPoint(world().input().mousePosition());
  return true;
}

void ToolDrag::OnMouseDown() {
  // A press in the very frame the behaviour was added comes before its start: rest here.
  if (!rested_) Rest();
  engine::Vec3 point;
  if (!PointerWorld(point)) return;
  held_ = true;
  // The tool's working point goes under the finger (the tweezers' tip, the shower's spray), so
  // she sees it touch where she points; a tool without a contact area keeps the press's grip.
  offset = transform().position() - WorkingPoint(point);
  if (PlaysDragSound()) PlaySoundObject("DragSound");
  SetDrawingOrder(gameObject(), kHeldOrder);
  SetHeldOnTop(gameObject(), true);
  PressExtras(gameObject().name);
  tween::Tween::PauseAll(gameObject());
}

void ToolDrag::OnMouseDrag() {
  engine::Vec3 point;
  if (!held_ || !PointerWorld(point)) return;
  transform().SetPosition({point.x + offset.x, point.y + offset.y, 0});
  const engine::Vec3 local = transform().localPosition();
  transform().SetLocalPosition({local.x, local.y, 0});
}

void ToolDrag::OnMouseUp() {
  if (!held_) return;
  held_ = false;
  transform().SetLocalPosition(position);
  SetDrawingOrder(gameObject(), sortingOrder);
  SetHeldOnTop(gameObject(), false);
  ReleaseExtras(gameObject().name);
  tween::Tween::ResumeAll(gameObject());
}

void ToolDrag::OnDestroy() {
  // Taken away under the finger when its work is done: the tool flies home among the others.
  if (held_) SetHeldOnTop(gameObject(), false);
}

bool ToolDrag::WashToolExtras(std::string_view toolName, SpaVariant* variant, bool press, bool guideWhileHeld) {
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
    if (!press) {
      if (engine::ParticleSystem* sparkle = ChildEffect(tool, 1)) sparkle->Stop();
      StopSoundObject("CombSound");
    }
  } else {
    return false;
  }
  return true;
}

void ToolDrag::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, position);
  GAME_FIELD(v, sortingOrder);
  GAME_FIELD(v, offset);
  GAME_FIELD(v, screenPoint);
}

}  // namespace spa
