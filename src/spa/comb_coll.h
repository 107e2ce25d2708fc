#pragma once
// The comb's contact area: each tangled part of the clean hair it touches is combed out (it
// slides away down); five parts finish the comb in variants 1 and 2, seven in variant 3.
#include "spa/contact_area.h"

namespace spa {

class CombColl final : public ContactArea {
  GAME_COMPONENT(CombColl)
 public:
  CombColl() : ContactArea("CombColl", "CombHair") {}
  int counter = 0;

  static constexpr float kBarStep = 0.2f;
  static constexpr float kCombedY = -572;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace spa
