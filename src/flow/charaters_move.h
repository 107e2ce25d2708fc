#pragma once
// Slides a panel's content in from above each time the panel opens.
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace flow {

class CharatersMove final : public engine::Behaviour {
  GAME_COMPONENT(CharatersMove)
 public:
  /// The panel content that slides in.
  engine::ObjectRef Scroller;

  /// Places `scroller` above its resting place and slides it down in half a second.
  static void SlideIn(engine::GameObject& scroller);

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace flow
