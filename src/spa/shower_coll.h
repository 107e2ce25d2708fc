#pragma once
// The shower's contact area: every bubble it touches slides a little down and fades, the hair
// gets wet, and the fortieth contact sends the shower off.
#include "spa/contact_area.h"

namespace spa {

class ShowerColl final : public ContactArea {
  GAME_COMPONENT(ShowerColl)
 public:
  ShowerColl() : ContactArea("ShowerColl", "ShmapoBubble") {}
  int counter = 0;

  static constexpr int kContacts = 40;
  static constexpr float kBarStep = 0.025f;

  void OnTriggerEnter2D(engine::Collider2D& other) override { Wash(other, true); }
  void OnTriggerStay2D(engine::Collider2D& other) override { Wash(other, false); }
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Wash(engine::Collider2D& other, bool newTouch);
};

}  // namespace spa
