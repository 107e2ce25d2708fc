#pragma once
// An eye lens that leans towards the finger, at most 0.1 units from its place.
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace flow {

class Eye final : public engine::Behaviour {
  GAME_COMPONENT(Eye)
 public:
  /// The lens's local position when it started.
  engine::Vec3 lensOriginalPlace{};

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool warnedNoCamera_ = false;
};

}  // namespace flow
