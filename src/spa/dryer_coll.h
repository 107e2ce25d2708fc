#pragma once
// The dryer's contact area: while it blows on the clean hair, the clean hair fades in and the
// water fades out; past 0.8 the hair is dry and the dryer goes.
#include "spa/contact_area.h"

namespace spa {

class DryerColl final : public ContactArea {
  GAME_COMPONENT(DryerColl)
 public:
  DryerColl() : ContactArea("DryerColl", "CleanHair") {}
  int counter = 0;

  static constexpr float kStep = 0.01f;
  static constexpr float kDry = 0.8f;
  static constexpr int kHairParts = 5;

  void OnTriggerEnter2D(engine::Collider2D& other) override { Dry(other, true); }
  void OnTriggerStay2D(engine::Collider2D& other) override { Dry(other, false); }
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Dry(engine::Collider2D& other, bool newTouch);
};

}  // namespace spa
