#pragma once
// The decoration's pins on the dress-up girl. The pins come from the braid decoration as
// pictures in the world, under the kept object "HairPins"; the dress-up girl is drawn on the
// canvas, over everything in the world. So the pins are shown again here, as UI pictures over
// her hair, each where its pin is: a pin at `From` in the world lands at `To` on the canvas,
// `Scale` canvas units to a world unit. They show exactly while "HairPins" does (its scale is
// 0 in the front view and 1 from behind).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace dressup {

class PinsOnCanvas final : public engine::Behaviour {
  GAME_COMPONENT(PinsOnCanvas)
 public:
  /// The canvas object the pictures go under (over the hair seen from behind).
  engine::ObjectRef Target;
  /// The world point of the pins' area (where the dress-up moves the kept pins).
  engine::Vec2 From{0, 1.15f};
  /// Where that point lands, in the target's own units.
  engine::Vec2 To{0, 0};
  float Scale = 100.0f;

  void LateUpdate() override;
  void VisitFields(engine::FieldVisitor& v) override;

  /// Pictures shown now (one per pin).
  [[nodiscard]] int shown() const { return shown_; }

 private:
  int shown_ = 0;
};

}  // namespace dressup
