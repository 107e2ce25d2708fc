#pragma once
// The straightener's plate (variant 3): while it presses the hair, the straight hair fades in
// and the washed curls fade out; past 0.9 the hair is straight.
#include "spa/contact_area.h"

namespace spa {

class StraightCol final : public ContactArea {
  GAME_COMPONENT(StraightCol)
 public:
  StraightCol() : ContactArea("straightColl", "StraightHair") {}

  static constexpr float kStep = 0.01f;
  static constexpr float kStraight = 0.9f;

  void OnTriggerEnter2D(engine::Collider2D& other) override { Press(other, true); }
  void OnTriggerStay2D(engine::Collider2D& other) override { Press(other, false); }

 private:
  void Press(engine::Collider2D& other, bool newTouch);
};

}  // namespace spa
