/*
 * Turns a finger drag that starts on a tray place into a pin moving through the world. The begin
 * asks the decoration for a pin at the finger's world position and keeps a reference to it, each
 * move puts that pin under the finger, and the end lets the decoration take over. When no pin was
 * obtained the reference stays empty, and the later calls of that drag do nothing.
 */
#include "braid/pin_tray_drag.h"

#include "braid/braid_decoration.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace braid {

void PinTrayDrag::OnBeginDrag(engine::PointerEventData& e) {
  BraidDecoration* scene = BraidDecoration::instance.Get();
  const engine::Camera* camera = engine::Camera::main(world());
  if (scene == nullptr || camera == nullptr) {
    game_log::Errorf("{}: no decoration or no main camera; the pin stays in the tray", gameObject().Path());
    return;
  }
  const engine::Vec3 at = camera->ScreenToWorldPoint(e.position);
  if (engine::GameObject* pin = scene->PickPinFromTray(Pin, at.xy())) carried_ = pin->ref();
}

void PinTrayDrag::OnDrag(engine::PointerEventData& e) { Follow(e.position); }

void PinTrayDrag::OnEndDrag(engine::PointerEventData& e) {
  engine::GameObject* pin = carried_.Get();
  carried_ = {};
  if (pin == nullptr) return;
  Follow(e.position);
  if (BraidDecoration* scene = BraidDecoration::instance.Get()) scene->LetPinGo(*pin);
}

void PinTrayDrag::Follow(engine::Vec2 screen) {
  engine::GameObject* pin = carried_.Get();
  const engine::Camera* camera = engine::Camera::main(world());
  if (pin == nullptr || camera == nullptr) return;
  const engine::Vec3 at = camera->ScreenToWorldPoint(screen);
  // The camera gives x and y; z is read back from the pin, so dragging leaves its depth alone.
  pin->transform().SetPosition({at.x, at.y, pin->transform().position().z});
}

void PinTrayDrag::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, Pin); }

}  // namespace braid
