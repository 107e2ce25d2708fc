#pragma once
// A UI image that blinks: hidden for about a second, shown for up to half a second, again and
// again while its object is active.
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/task.h"

namespace flow {

class Blink2 final : public engine::Behaviour {
  GAME_COMPONENT(Blink2)
 public:
  /// The wait drawn last, in seconds.
  float time_ = 0;

  /// Starts blinking anew each time the object becomes active.
  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Task Blink();
};

}  // namespace flow
