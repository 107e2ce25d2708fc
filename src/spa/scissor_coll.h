#pragma once
// The scissors' blades (variant 3): the cut marks are cut in order, each lighting up; the
// seventh starts the snip.
#include <vector>

#include "spa/contact_area.h"

namespace spa {

class ScissorColl final : public ContactArea {
  GAME_COMPONENT(ScissorColl)
 public:
  ScissorColl() : ContactArea("ScissorColl", "Cutting") {}
  int counter = 0;
  /// The cut marks in cutting order; only the next one takes a touch.
  std::vector<engine::ObjectRef> ColorsCol;

  static constexpr int kMarks = 7;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace spa
