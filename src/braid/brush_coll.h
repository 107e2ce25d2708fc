#pragma once
// The brush tip (an object named "BrushColl" with a trigger area): counts the dots of the guide
// being traced, in order, and when the last one is touched decides what the traced guide does
// (a layer, a side-layer, a flower or bold step, or the end of a side).
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace braid {

class BrushColl final : public engine::Behaviour {
  GAME_COMPONENT(BrushColl)
 public:
  /// Dots of the current guide touched so far; back to 0 whenever a guide is complete.
  int counter = 0;
  /// Dot count of the current guide, read at every contact.
  int chilcountarrow = 0;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace braid
