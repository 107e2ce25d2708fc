#pragma once
// The shampoo's contact area: each new bubble it touches foams up; the thirtieth foams the rest
// and sends the shampoo off. The foam sound plays while it moves over new bubbles.
#include "spa/contact_area.h"

namespace spa {

class ShampoColl final : public ContactArea {
  GAME_COMPONENT(ShampoColl)
 public:
  ShampoColl() : ContactArea("ShampoColl", "ShmapoBubble") {}
  int counter = 0;

  static constexpr int kBubbles = 30;
  static constexpr float kBarStep = 0.025f;
  static constexpr float kFoamScale = 1.89f;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace spa
