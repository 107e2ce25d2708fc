#pragma once
// A hair pin in the tray that can be dragged onto her hair: the drag takes a new pin from the
// tray, it follows the finger and stays where it is let go (kept on her hair). A tap still
// drops one near the head through the button.
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/handles.h"
#include "platform/engine/pointer_router.h"

namespace braid {

class PinTrayDrag final : public engine::Behaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
  GAME_COMPONENT(PinTrayDrag)
 public:
  /// The pin picture this tray place gives ("hair_pins/<Pin>").
  int Pin = 1;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Follow(engine::Vec2 screen);
  engine::ObjectRef carried_;
};

}  // namespace braid
